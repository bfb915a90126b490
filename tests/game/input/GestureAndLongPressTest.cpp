/*
 * Checks three ways of reading a pointer or a vector: the main direction of this frame's pointer
 * movement, the sign of one chosen axis, and whether a pointer is held on a UI area. Scripted
 * input is queued for given frames and takes effect only when those frames are run, so each test
 * runs frames before it reads. The long-press fixture builds a small canvas with one area at a
 * known place, and its touches are chosen to fall inside or outside it.
 */
#include "InputTestSupport.h"

#include "game/input/GestureTool.h"
#include "game/input/InputComponents.h"
#include "game/input/LongPress.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using Dir = GestureDirectionType;

class GestureToolTest : public test::InputFixture {};

TEST_F(GestureToolTest, CheckDirectionReadsThisFramesPointerMovement) {
  struct Case {
    glm::vec2 by;
    Dir expected;
  };
  // The larger movement decides and its sign gives the side: (2, -6) is Down. With equal amounts
  // the horizontal axis wins, so (5, 5) is Right and (-5, 5) is Left.
  const Case cases[] = {
      {{5, 5}, Dir::Right},  {{-5, 5}, Dir::Left}, {{-5, -5}, Dir::Left}, {{5, -1}, Dir::Right},
      {{1, 6}, Dir::Up},     {{2, -6}, Dir::Down}, {{0, 0}, Dir::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "moved by (" << c.by.x << ", " << c.by.y << ")");
    script.MouseMoveBy(script.frame(), c.by);
    Run(1);
    EXPECT_EQ(GestureTool::CheckDirection(), c.expected);
  }
}

TEST(GestureTool, GetDirectionReadsTheChosenAxis) {
  struct Case {
    GestureOpposeType type;
    glm::vec3 direction;
    Dir expected;
  };
  // Only the axis named by the type counts, so (0, 9, 9) has no left or right. Positive x means
  // Left here, the opposite of CheckDirection, so the two results cannot be swapped. A type of 7
  // gives None although every axis is set.
  const Case cases[] = {
      {GestureOpposeType::LeftRight, {2, 9, 9}, Dir::Left},
      {GestureOpposeType::LeftRight, {-2, 0, 0}, Dir::Right},
      {GestureOpposeType::LeftRight, {0, 9, 9}, Dir::None},
      {GestureOpposeType::UpDown, {9, 1, 0}, Dir::Up},
      {GestureOpposeType::UpDown, {0, -1, 0}, Dir::Down},
      {GestureOpposeType::UpDown, {9, 0, 9}, Dir::None},
      {GestureOpposeType::ForwardBack, {0, 0, 3}, Dir::Forward},
      {GestureOpposeType::ForwardBack, {0, 0, -3}, Dir::Back},
      {GestureOpposeType::ForwardBack, {3, 3, 0}, Dir::None},
      {static_cast<GestureOpposeType>(7), {1, 1, 1}, Dir::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " (" << c.direction.x << ", "
                                    << c.direction.y << ", " << c.direction.z << ")");
    EXPECT_EQ(GestureTool::GetDirection(c.type, c.direction), c.expected);
  }
}

class LongPressTest : public test::InputFixture {
 protected:
  LongPressTest() {
    eng::RegisterUiComponents();
    RegisterInputComponents();
    eng::GameObject* canvasObject = eng::GameObject::Create("Canvas");
    canvasObject->AddComponent<eng::RectTransform>();
    // Scaling is off so that touch positions in pixels match the area's units.
    canvasObject->AddComponent<eng::Canvas>()->scaleWithScreenSize = false;
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    eng::GameObject* area = eng::GameObject::Create("Collect", canvasObject->transform());
    auto* rect = area->AddComponent<eng::RectTransform>();
    // With anchors and pivot in the lower left corner, the area covers x from 100 to 300 and y
    // from 100 to 200. The touches at (150, 150) and (160, 140) are inside, the tap at (600, 500)
    // is outside.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->set_sizeDelta({200, 100});
    rect->set_anchoredPosition({100, 100});
    area->AddComponent<eng::Image>();
    press = area->AddComponent<LongPress>();
    // Brings the layout up to date before the first scripted touch is tested against the area.
    eng::Canvas::ForceUpdateCanvases();
  }
  LongPress* press = nullptr;
};

TEST_F(LongPressTest, TrueWhileAPointerIsHeldOnItsArea) {
  // All script times count from here. The first Run plays frame 0 and the loop plays 1 to 19, so
  // the Run after the loop plays frame 20 with the release. The six after that reach frame 26,
  // past the tap at 25.
  const int at = script.frame();
  script.TouchDown(at, 0, {150, 150});
  // Moving within the area must not end the hold.
  script.TouchMove(at + 5, 0, {160, 140});
  script.TouchUp(at + 20, 0, {160, 140});
  script.Tap(at + 25, {600, 500});
  Run(1);
  for (int frame = 1; frame < 20; ++frame) {
    EXPECT_TRUE(press->longPress) << "frame " << frame;
    Run(1);
  }
  Run(1);
  EXPECT_FALSE(press->longPress);
  // A press elsewhere leaves it alone.
  Run(6);
  EXPECT_FALSE(press->longPress);
}

TEST(LongPressTemplate, RegisteredWithItsFlag) {
  RegisterInputComponents();
  const eng::ComponentType* type = eng::TypeRegistry::Get().Find("LongPress");
  ASSERT_NE(type, nullptr);
  // The flag has to be found by its text name, so the field cannot be renamed without changing its
  // registration.
  EXPECT_NE(type->FindField("longPress"), nullptr);
}

}  // namespace
}  // namespace qb
