/*
 * The joystick asset is loaded onto a canvas and driven with scripted touches, to check how it
 * shares input with other screen listeners and how its knob and base move. Touches go from the
 * script through InputManager to the joystick, which sends control events of its own to
 * StickListener. Screen listeners registered before and after the joystick write to the same log,
 * so one list shows who heard what and in which order. A press on the joystick shuts the others
 * out until it is released or destroyed. The last test looks at the loaded template alone, without
 * any touches.
 */
#include "GameFixture.h"
#include "InputTestSupport.h"

#include "game/core/events/Layers.h"
#include "game/input/InputComponents.h"
#include "game/input/JoyStick2.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

using test::ScreenListener;
using Lines = std::vector<std::string>;

// There is no default case, so a compiler that warns about switches can point out an event type
// added later; a value outside the enum yields "?".
const char* Name(JoyStick2::EventType type) {
  switch (type) {
    case JoyStick2::EventType::None: return "None";
    case JoyStick2::EventType::ControlDown: return "ControlDown";
    case JoyStick2::EventType::ControlMove: return "ControlMove";
    case JoyStick2::EventType::ControlUp: return "ControlUp";
    case JoyStick2::EventType::ControlSwipe: return "ControlSwipe";
  }
  return "?";
}

// Keeps whole events for checks on values, and also writes to the fixture's log, where control
// events line up with the screen events around them.
struct StickListener {
  std::vector<std::string>& log;
  std::vector<JoyStick2::EventArg> events;
  void OnStick(const JoyStick2::EventArg& arg) {
    events.push_back(arg);
    log.push_back(std::string("Joy:") + Name(arg.eventType));
  }
  JoyStick2::Delegate delegate() { return {this, &StickListener::OnStick}; }
};

// Handed to the base fixture because the engine takes its screen size when it is constructed.
eng::EngineOptions Screen1280x720() {
  eng::EngineOptions o;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  return o;
}

// The shipped joystick under "FormRoot" on a canvas drawn by the interface
// camera. The screen matches the canvas's reference size, so one UI unit is
// one pixel: the joystick's area is 360 wide at (240, 220), its base has a
// radius of 110 and its knob 48.
class JoyStickTest : public test::InputFixture {
 protected:
  static constexpr glm::vec2 kCentre{240, 220};

  // The order matters: component types and layers are registered and the asset root is set before
  // the template is loaded, and FormRoot has to exist before InitJoyStick, which places the
  // joystick under it. Emptying the caches makes each test load the asset afresh.
  JoyStickTest() : InputFixture(Screen1280x720()) {
    eng::RegisterUiComponents();
    eng::RegisterPhysicsComponents();
    RegisterInputComponents();
    RegisterGameLayers();
    eng::Content::SetRoot(std::string(QB_SOURCE_DIR) + "/assets");
    eng::Templates::ClearCache();
    eng::Resources::UnloadAll();
    eng::UiSystem::Install(engine);

    eng::GameObject* cameraObject = eng::GameObject::Create("UICamera");
    cameraObject->set_tag("UICamera");
    cameraObject->transform()->set_position({0, 0, -10});
    camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    eng::GameObject* canvasObject = eng::GameObject::Create("Canvas");
    canvasObject->AddComponent<eng::RectTransform>();
    auto* canvas = canvasObject->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
    canvas->cameraTag = "UICamera";
    canvas->planeDistance = 10;
    eng::GameObject* formRoot = eng::GameObject::Create("FormRoot", canvasObject->transform());
    auto* formRect = formRoot->AddComponent<eng::RectTransform>();
    // Stretched over the whole canvas with no size of its own, so anchors inside it are measured
    // against the full 1280 x 720 area.
    formRect->anchorMin = {0, 0};
    formRect->anchorMax = {1, 1};
    formRect->set_sizeDelta({0, 0});

    joyObject = InputManager::Instance().InitJoyStick();
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed load leaves joy
    // null here and SetUp reports it.
    joy = joyObject ? joyObject->GetComponent<JoyStick2>() : nullptr;
    // Lays the canvas out at once, so sizes and positions are settled before the first frame.
    eng::Canvas::ForceUpdateCanvases();
  }

  // Registration order decides who hears an event first: `before`, then the joystick, which
  // registers when it is activated, then `after`. The expected logs below depend on that order.
  void SetUp() override {
    ASSERT_NE(joy, nullptr);
    EXPECT_FALSE(joyObject->activeSelf());
    EXPECT_EQ(joyObject->transform()->parent()->gameObject()->name(), "FormRoot");
    joy->RegisterJoyStickEvent(stick.delegate());
    InputManager::Instance().RegisterInputEvent(before.delegate());
    // Runs a frame with the joystick still inactive, to show that passing time alone does not
    // register it.
    Run(1);
    // It listens from its first activation on.
    EXPECT_FALSE(InputManager::Instance().IsRegistered(joy->InputListener()));
    joyObject->SetActive(true);
    Run(1);
    EXPECT_TRUE(InputManager::Instance().IsRegistered(joy->InputListener()));
    InputManager::Instance().RegisterInputEvent(after.delegate());
  }

  // Knob and Base are positions relative to the joystick's own origin, so they do not change when
  // the whole joystick moves under a finger.
  glm::vec3 Knob() const { return joy->m_Stick->transform()->localPosition(); }
  glm::vec3 Base() const { return joy->m_StickBg->transform()->localPosition(); }
  glm::vec2 JoyStickOnScreen() { return glm::vec2(joy->LocalPosToScreenPos(glm::vec3(0.0f))); }

  eng::Camera* camera = nullptr;
  eng::GameObject* joyObject = nullptr;
  JoyStick2* joy = nullptr;
  // The base class owns the log and is built first, so the three listeners can safely be bound to
  // it here.
  StickListener stick{log, {}};
  ScreenListener before{"Before", log};
  ScreenListener after{"After", log};
};

TEST_F(JoyStickTest, HeldJoyStickTakesTheInputUntilReleased) {
  int at = script.frame();
  // Two moving frames of 40 pixels each give the two ControlMove entries, and lifting right after
  // that travel adds the swipe.
  script.Drag(at, kCentre, kCentre + glm::vec2(80, 0), 2);
  // The area ends at x = 240 + 180 = 420, so a press at 900 is outside the joystick.
  script.Tap(at + 10, {900, 500});
  RunScript();
  EXPECT_EQ(log, (Lines{// The listener ahead of the joystick hears the press it takes.
                        "Before:ScreenDown", "Joy:ControlDown", "Joy:ControlMove", "Joy:ControlMove",
                        "Joy:ControlSwipe", "Joy:ControlUp",
                        // A press elsewhere is everyone else's again.
                        "Before:ScreenDown", "After:ScreenDown", "Before:ScreenUp", "After:ScreenUp"}));
  // The hold flag is cleared by the release; left set, it would still mark the joystick as held.
  EXPECT_FALSE(joy->m_IsMoveStick);
}

TEST_F(JoyStickTest, KnobFollowsTheFingerAndNeverLeavesHalfTheArea) {
  // These sizes give all the limits below. The knob's centre may go 180 - 48 = 132 from the
  // middle, the base's centre 180 - 110 = 70, and the knob can move 110 - 48 = 62 inside the base
  // before it touches the rim.
  const float half = 180, knobRadius = 48, baseRadius = 110;
  EXPECT_FLOAT_EQ(joy->m_ScreenMoveArea.width, 2 * half);
  EXPECT_FLOAT_EQ(joy->m_StickRadius, knobRadius);
  EXPECT_FLOAT_EQ(joy->m_StickBgRadius, baseRadius);
  struct Case {
    const char* what;
    glm::vec2 offset;
    glm::vec2 knob, base;
  };
  // The finger ends at the screen's corner (0, 0), about 326 pixels from the centre, so both parts
  // stop at their limits along that same direction.
  const glm::vec2 downLeft = glm::normalize(glm::vec2(-240, -220));
  // With the finger 100 to the right, the base follows by 100 - 62 = 38. At 400 the knob stops at
  // 132 and the base at 132 - 62 = 70, so both limits are reached together.
  const Case cases[] = {
      {"inside the base's free play the base stays", {30, 0}, {30, 0}, {0, 0}},
      {"at the edge of the free play", {62, 0}, {62, 0}, {0, 0}},
      {"beyond it the base is dragged along", {100, 0}, {100, 0}, {38, 0}},
      {"far right both stop at the edge", {400, 0}, {132, 0}, {70, 0}},
      {"far up both stop at the edge", {0, 480}, {0, 132}, {0, 70}},
      {"off the screen's corner", {-240, -220}, downLeft * 132.0f, downLeft * 70.0f},
  };
  int at = script.frame();
  // Pressing exactly on the centre leaves the joystick where it is, so offsets from kCentre can be
  // compared directly with local positions.
  script.TouchDown(at, 0, kCentre);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The finger stays down through all the cases, and each offset counts from the centre, not
    // from the case before. The expected places therefore also show that the base keeps no trace
    // of where it was dragged earlier.
    script.TouchMove(++at, 0, kCentre + c.offset);
    while (script.frame() <= at) engine.RunFrame();
    EXPECT_NEAR(Knob().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(Knob().y, c.knob.y, 1e-3f);
    EXPECT_NEAR(Base().x, c.base.x, 1e-3f);
    EXPECT_NEAR(Base().y, c.base.y, 1e-3f);
    ASSERT_FALSE(stick.events.empty());
    EXPECT_EQ(stick.events.back().eventType, JoyStick2::EventType::ControlMove);
    // Listeners are told the knob's limited position, not how far the finger has gone.
    EXPECT_NEAR(glm::length(stick.events.back().stickOffset - Knob()), 0.0f, 1e-3f);
  }
  // A finger wandering anywhere keeps the knob inside.
  for (int i = 0; i < 120; ++i) {
    // The reach runs from 40 to 520 in steps of 60 while the angle keeps turning, so the finger
    // jumps between inside and far outside the area.
    const float angle = i * 0.37f, reach = 40.0f + (i % 9) * 60.0f;
    script.TouchMove(++at, 0, kCentre + reach * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  script.TouchUp(at + 1, 0, kCentre);
  while (!script.finished()) {
    engine.RunFrame();
    ASSERT_LE(glm::length(Knob()), half - knobRadius + 1e-3f);
    // For the base it is the outer rim that must stay inside, so its radius is added to the
    // distance of its centre.
    ASSERT_LE(glm::length(Base()) + baseRadius, half + 1e-3f);
  }
  engine.RunFrame();
  // Exact equality is meant: the release puts back the stored positions instead of moving towards
  // them.
  EXPECT_EQ(Knob(), joy->m_StickOriPos);
  EXPECT_EQ(Base(), joy->m_StickBgOriPos);
}

TEST_F(JoyStickTest, PressMovesTheJoyStickUnderTheFingerAndReleaseSendsItBack) {
  EXPECT_NEAR(glm::distance(JoyStickOnScreen(), kCentre), 0.0f, 1e-2f);
  int at = script.frame();
  // The press is 90 right of and 60 above the centre, still inside the joystick's area but well
  // away from its middle.
  script.TouchDown(at, 0, {330, 280});
  script.TouchUp(at + 5, 0, {330, 280});
  while (script.frame() <= at) engine.RunFrame();
  EXPECT_TRUE(joy->m_IsMoveStick);
  EXPECT_NEAR(glm::distance(JoyStickOnScreen(), glm::vec2(330, 280)), 0.0f, 1e-2f);
  // The joystick now sits at (330, 280), so the screen point (350, 300) is 20 units right and 20
  // up in its own space.
  const glm::vec3 local = joy->ScreenPosToLocalPos({350, 300, 0});
  EXPECT_NEAR(local.x, 20, 1e-2f);
  EXPECT_NEAR(local.y, 20, 1e-2f);
  RunScript();
  EXPECT_NEAR(glm::distance(JoyStickOnScreen(), kCentre), 0.0f, 1e-2f);
  EXPECT_EQ(joyObject->GetComponent<eng::RectTransform>()->anchoredPosition(), joy->m_OriAnchoredPosition);
  // Moving the joystick under the finger is not a ControlMove; the finger itself never moved.
  EXPECT_EQ(log, (Lines{"Before:ScreenDown", "Joy:ControlDown", "Joy:ControlUp"}));
}

TEST_F(JoyStickTest, WithoutListenersOfItsOwnItLetsTouchesThrough) {
  joy->UnRegisterJoyStickEvent(stick.delegate());
  // One entry remains that this test did not register. The joystick does not count it as a
  // listener, since the touches below pass through.
  EXPECT_EQ(joy->m_EventDelegates.size(), 1u);
  script.Tap(script.frame(), kCentre);
  RunScript();
  EXPECT_EQ(log, (Lines{"Before:ScreenDown", "After:ScreenDown", "Before:ScreenUp", "After:ScreenUp"}));

  // Registering again brings it back.
  log.clear();
  joy->RegisterJoyStickEvent(stick.delegate());
  script.Tap(script.frame(), kCentre);
  RunScript();
  EXPECT_EQ(log, (Lines{"Before:ScreenDown", "Joy:ControlDown", "Joy:ControlUp"}));
}

TEST_F(JoyStickTest, DestroyedWhileHeldGivesTheInputBack) {
  const int at = script.frame();
  script.TouchDown(at, 0, kCentre);
  script.TouchUp(at + 3, 0, kCentre);
  // A fresh tap after the lift shows that the others stay active, not just for the one event that
  // ended the hold.
  script.Tap(at + 6, {900, 500});
  while (script.frame() <= at + 1) engine.RunFrame();
  ASSERT_TRUE(joy->m_IsMoveStick);
  eng::Destroy(joyObject);
  // Checked before another frame runs, so the joystick must leave InputManager during Destroy
  // itself. The delegate is built from the address and the operation, without calling into the
  // destroyed joystick.
  EXPECT_FALSE(InputManager::Instance().IsRegistered({joy, &JoyStick2::OnInputEvent}));
  RunScript();
  // `After` hears a ScreenUp without the ScreenDown before it, because the joystick had taken that
  // press.
  EXPECT_EQ(log, (Lines{"Before:ScreenDown", "Joy:ControlDown",
                        // The lift of the finger it held reaches the others.
                        "Before:ScreenUp", "After:ScreenUp", "Before:ScreenDown", "After:ScreenDown",
                        "Before:ScreenUp", "After:ScreenUp"}));
}

class JoyStickTemplate : public test::GameFixture {};

TEST_F(JoyStickTemplate, LoadsWithItsKnobBaseAndColliderOnTheGuiLayer) {
  // Has to exist before the load, or messages logged while the template is read would be missed.
  eng::LogCapture capture;
  eng::GameObject* asset = eng::Templates::Load("GUI/JoyStick");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(capture.CountAt(eng::LogLevel::Error), 0);
  // Any logged line fails the test, whatever its level, and its text appears in the failure.
  for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
  EXPECT_EQ(asset->layer(), GameLayer::GUI);
  EXPECT_NE(asset->GetComponent<eng::BoxCollider>(), nullptr);
  auto* joy = asset->GetComponent<JoyStick2>();
  ASSERT_NE(joy, nullptr);
  // Fatal checks, because the lines below read through both references.
  ASSERT_NE(joy->m_Stick.get(), nullptr);
  ASSERT_NE(joy->m_StickBg.get(), nullptr);
  EXPECT_NE(joy->m_Stick.get(), joy->m_StickBg.get());
  EXPECT_NE(joy->m_Stick->sprite, nullptr);
  EXPECT_NE(joy->m_StickBg->sprite, nullptr);
  // Knob and base are both the joystick's own children: the knob's place is
  // in the joystick's units, not the base's.
  EXPECT_EQ(joy->m_Stick->transform()->parent(), asset->transform());
  EXPECT_EQ(joy->m_StickBg->transform()->parent(), asset->transform());
}

}  // namespace
}  // namespace qb
