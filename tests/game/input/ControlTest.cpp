/*
 * Checks how the control turns keys and on-screen buttons into click, long-press and fire events
 * with a direction. Keys are played from a script frame by frame, while buttons are called by
 * method name or directly. The fixture registers one listener that appends each event to a list,
 * and the tests compare that list in order.
 */
#include "InputTestSupport.h"

#include "game/input/Control.h"
#include "game/input/InputComponents.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

using Direction = Control::DirectionType;
using Event = Control::EventType;

struct Heard {
  Direction direction;
  Event event;
  glm::ivec3 pos;
  double time;
  // Time is left out of the comparison, so expected entries can simply say 0; the test that cares
  // about timing reads the field itself.
  friend bool operator==(const Heard& a, const Heard& b) {
    return a.direction == b.direction && a.event == b.event && a.pos == b.pos;
  }
  // GoogleTest finds this function by argument lookup and uses it to print readable entries when a
  // comparison fails.
  friend void PrintTo(const Heard& h, std::ostream* os) {
    *os << "{direction " << static_cast<int>(h.direction) << ", event " << static_cast<int>(h.event) << ", ("
        << h.pos.x << ", " << h.pos.y << ", " << h.pos.z << ")}";
  }
};

class ControlTest : public test::InputFixture {
 protected:
  // The component types are registered before the control is created. The listener is added here,
  // so each test starts with exactly one.
  ControlTest() {
    RegisterInputComponents();
    control = eng::GameObject::Create("Control")->AddComponent<Control>();
    control->RegisterInputEvent(listener());
  }
  // Builds a new delegate at each call. Two of them count as the same listener because receiver
  // and method match, which registering and removing both depend on.
  Control::Delegate listener() { return {this, &ControlTest::OnControl}; }
  void OnControl(const Control::EventArg& arg) {
    heard.push_back({arg.directionType, arg.eventType, arg.pos, eng::Time::time()});
  }

  Control* control = nullptr;
  std::vector<Heard> heard;
  eng::LogCapture capture;
};

TEST_F(ControlTest, HoldingWHalfASecondLongPressesOnceThenEndsOnRelease) {
  script.KeyDown(0, eng::KeyCode::W);
  script.KeyUp(30, eng::KeyCode::W);
  double downAt = -1;
  while (!script.finished()) {
    engine.RunFrame();
    // Keeps the time of the first frame that shows the key as down, so the threshold is measured
    // from when the control noticed the press, not from when the script sent it.
    if (downAt < 0 && control->isDown) downAt = eng::Time::time();
  }
  engine.RunFrame();
  // The end event keeps the direction but has a zero position, so a listener can stop moving by
  // using the position alone.
  ASSERT_EQ(heard, (std::vector<Heard>{{Direction::Up, Event::LongPressing, {0, 1, 0}, 0},
                                       {Direction::Up, Event::LongPressEnd, {0, 0, 0}, 0}}));
  // The long press comes on the first frame past the 0.2 s threshold.
  EXPECT_GT(heard[0].time - downAt, 0.2);
  // At most one frame step later than the threshold, with a tiny margin for rounding.
  EXPECT_LE(heard[0].time - downAt, 0.2 + test::kDt + 1e-6);
  // The message is logged once for the whole hold, not once per frame.
  EXPECT_EQ(capture.Count("长按"), 1);
  EXPECT_FALSE(control->isDown);
  EXPECT_FALSE(control->isLongPressing);
}

TEST_F(ControlTest, ShortTapsClickWithTheirDirection) {
  struct Case {
    eng::KeyCode key;
    Direction direction;
    glm::ivec3 pos;
  };
  const Case cases[] = {
      {eng::KeyCode::W, Direction::Up, {0, 1, 0}},          {eng::KeyCode::UpArrow, Direction::Up, {0, 1, 0}},
      {eng::KeyCode::S, Direction::Down, {0, -1, 0}},       {eng::KeyCode::DownArrow, Direction::Down, {0, -1, 0}},
      {eng::KeyCode::A, Direction::Left, {-1, 0, 0}},       {eng::KeyCode::LeftArrow, Direction::Left, {-1, 0, 0}},
      {eng::KeyCode::D, Direction::Right, {1, 0, 0}},       {eng::KeyCode::RightArrow, Direction::Right, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::KeyCodeName(c.key)));
    // One control serves all eight keys, so the list is emptied to hold only this key's click.
    heard.clear();
    // Starting at the script's current frame puts each press after the previous one.
    script.KeyPress(script.frame(), c.key, 6);
    RunScript();
    EXPECT_EQ(heard, (std::vector<Heard>{{c.direction, Event::Click, c.pos, 0}}));
  }
  EXPECT_EQ(capture.Count("长按"), 0);
}

TEST_F(ControlTest, OnScreenButtonsByNameHoldOneDirectionAndFireOnlyWhenFree) {
  const eng::ComponentType* type = eng::TypeRegistry::Get().Find("Control");
  ASSERT_NE(type, nullptr);
  // These methods are looked up by their text names, so renaming one compiles but breaks whatever
  // calls it by name.
  for (const char* method : {"OnUpDown", "OnUpUp", "OnDownDown", "OnDownUp", "OnLeftDown", "OnLeftUp", "OnRightDown",
                             "OnRightUp", "OnFire"})
    EXPECT_NE(type->FindMethod(method), nullptr) << method;

  ASSERT_TRUE(control->CallMethod("OnRightDown"));
  Run(2);
  // Another direction or a fire while one is held does nothing.
  control->CallMethod("OnLeftUp");
  control->CallMethod("OnFire");
  EXPECT_TRUE(heard.empty());
  // Letting go of the held button gives the click and frees the control. The fire after it still
  // carries Right, the last direction used.
  control->CallMethod("OnRightUp");
  control->CallMethod("OnFire");
  EXPECT_EQ(heard, (std::vector<Heard>{{Direction::Right, Event::Click, {1, 0, 0}, 0},
                                       {Direction::Right, Event::Fire, {1, 0, 0}, 0}}));
}

TEST_F(ControlTest, ListenersAreKeptOnceAndLeaveByReceiverAndOperation) {
  control->RegisterInputEvent(listener());
  // An empty delegate must be ignored; if it were stored, firing would try to call nothing.
  control->RegisterInputEvent(Control::Delegate{});
  control->OnFire();
  EXPECT_EQ(heard.size(), 1u);
  // Passes a freshly built delegate, not the registered one. One removal is enough, since the
  // repeated registration above added no second entry.
  control->UnRegisterInputEvent(listener());
  control->OnFire();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(control->m_EventDelegates.empty());
}

}  // namespace
}  // namespace qb
