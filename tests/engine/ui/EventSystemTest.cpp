/*
 * Feeds made-up pointer events into an event system and checks which UI object receives them and
 * whether a click follows. A fixture builds one canvas with one button whose listener bumps a
 * counter, and the tests add covers, groups, scroll lists or template copies around it. Each event
 * goes through FeedPointer with a pointer id, a phase and a position, so a gesture is a Began,
 * optional Moved steps, and an Ended or Canceled for the same id.
 */
#include "UiTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::MakeCanvas;
using test::MakeRect;

// Counts the clicks bound to it by name in templates.
class ClickCounter : public Component {
 public:
  int clicks = 0;
  std::string last;
  void OnClickStart() { ++clicks; }
  void OnClickNamed(const std::string& arg) { last = arg; }
};

// The button covers x 100 to 300 and y 100 to 200, so {150, 150} hits it and {50, 50} misses.
class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = MakeCanvas(false);
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // With real input switched off, the pointers the tests feed are the ones that count.
    es->readInput = false;
    button = MakeButton("Button", canvas->transform(), {100, 100}, {200, 100});
    clicking = button->onClick.AddListener([this] { ++clicks; });
  }

  // Anchors and pivot are all zero, so pos is the bottom-left corner measured from the parent's
  // bottom-left corner. The Image gives the button a graphic for the raycast to hit.
  Button* MakeButton(const char* name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
    RectTransform* rt = MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, pos, size);
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<Button>();
  }
  Image* Cover(glm::vec2 pos, glm::vec2 size) {
    return MakeRect("Cover", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, pos, size)->gameObject()->AddComponent<Image>();
  }
  // Press and release share one position, so no movement can turn the tap into a drag.
  void Tap(glm::vec2 at, int id = 0) {
    es->FeedPointer(id, TouchPhase::Began, at);
    es->FeedPointer(id, TouchPhase::Ended, at);
  }

  // Members are destroyed in reverse order, so the subscription goes first and the engine last.
  Engine engine{test::ScreenOf(1280, 720)};
  Canvas* canvas = nullptr;
  EventSystem* es = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  Subscription clicking;
};

TEST_F(EventSystemTest, TapOnAButtonClicksItOnce) {
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(es->RaycastTopmost({150, 150}), button->gameObject());
}

TEST_F(EventSystemTest, TopMostTargetTakesThePress) {
  struct Case {
    const char* what;
    std::function<void(Image&)> setUp;
    int clicks;
  };
  // The 400 by 400 cover contains the whole button, so the tap point lies on both. Each change to
  // the cover either leaves it on top, giving 0 clicks, or lets the press through to the button,
  // giving 1.
  const Case cases[] = {
      {"a later sibling covers the button", [](Image&) {}, 0},
      {"the cover catches no pointer", [](Image& c) { c.raycastTarget = false; }, 1},
      {"the cover is disabled", [](Image& c) { c.set_enabled(false); }, 1},
      {"the cover is inactive", [](Image& c) { c.gameObject()->SetActive(false); }, 1},
      {"the cover's group lets pointers through",
       [](Image& c) { c.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1},
      {"the cover is drawn first", [](Image& c) { c.transform()->SetAsFirstSibling(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter belongs to the fixture and would otherwise carry over from the previous case.
    clicks = 0;
    Image* cover = Cover({0, 0}, {400, 400});
    c.setUp(*cover);
    Tap({150, 150});
    EXPECT_EQ(clicks, c.clicks);
    // Without this, an earlier cover would remain over the button and spoil the next case.
    Destroy(cover->gameObject());
  }
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  Button* other = MakeButton("Other", canvas->transform(), {400, 100}, {100, 100});
  int otherClicks = 0;
  Subscription counting = other->onClick.AddListener([&] { ++otherClicks; });
  es->FeedPointer(0, TouchPhase::Began, {150, 150});
  EXPECT_TRUE(button->isPressed());
  // The pointer leaves the first button and is released on the second, so neither saw both halves
  // of a click, and the first must still drop its pressed state.
  es->FeedPointer(0, TouchPhase::Moved, {450, 150});
  es->FeedPointer(0, TouchPhase::Ended, {450, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);
  EXPECT_FALSE(button->isPressed());
  es->FeedPointer(0, TouchPhase::Began, {150, 150});
  // A cancelled press gives no click even though the pointer never left the button.
  es->FeedPointer(0, TouchPhase::Canceled, {150, 150});
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, NonInteractableButtonsIgnoreClicks) {
  button->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  // The group sits on the canvas, an ancestor of the button, so this checks that IsInteractable
  // follows the parents as well as the button's own flag, which is true again here.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());
  group->interactable = true;
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverUiIsKnownWhileItIsDown) {
  EXPECT_FALSE(es->IsPointerOverGameObject(3));
  es->FeedPointer(3, TouchPhase::Began, {150, 150});
  EXPECT_TRUE(es->IsPointerOverGameObject(3));
  // The point {700, 500} is on no graphic, so the answer must follow the pointer's latest position
  // and not the object it pressed.
  es->FeedPointer(3, TouchPhase::Moved, {700, 500});
  EXPECT_FALSE(es->IsPointerOverGameObject(3));
  es->FeedPointer(3, TouchPhase::Ended, {700, 500});
  EXPECT_FALSE(es->IsPointerOverGameObject(3));
}

TEST_F(EventSystemTest, ListenersAreAddedAndRemovedEvenDuringAClick) {
  int second = 0;
  Subscription secondListener = button->onClick.AddListener([&] { ++second; });
  secondListener.Release();
  Tap({150, 150});
  EXPECT_EQ(second, 0);
  EXPECT_EQ(clicks, 1);
  // A listener that removes a later one stops it from being called this time.
  int late = 0;
  // Declared before the listener that captures it by reference, and filled in afterwards, so that
  // listener can release a subscription made later than itself.
  Subscription lateListener;
  // This also drops the fixture's own listener, which is why the final count is 1: just the
  // remover is left.
  button->onClick.RemoveAllListeners();
  // Added first, so it runs before the late listener within the same click.
  Subscription remover = button->onClick.AddListener([&] { lateListener.Release(); });
  lateListener = button->onClick.AddListener([&] { ++late; });
  Tap({150, 150});
  EXPECT_EQ(late, 0);
  EXPECT_EQ(button->onClick.listenerCount(), 1);
}

// The JSON becomes a template, Instantiate makes a live copy under the canvas, and a tap on the
// copy's button runs the bound methods. The copy's counter changes while the template's stays at
// 0, so the bindings must point into the copy.
TEST_F(EventSystemTest, TemplateBindingsCallMethodsByNameOnTheCopy) {
  TypeRegistry::Get()
      .Register<ClickCounter>("ClickCounter")
      .Method("OnClickStart", &ClickCounter::OnClickStart)
      .Method("OnClickNamed", &ClickCounter::OnClickNamed);
  GameObject* screen = Templates::Build(nlohmann::json::parse(R"({
    "name": "HomeView", "rect": true,
    "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "ClickCounter"}],
    "children": [{
      "name": "Btn_Start", "rect": true,
      "transform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [600, 300], "sizeDelta": [100, 50]},
      "components": [{"type": "Image"}, {"type": "Button", "onClick": [
        {"target": "", "method": "OnClickStart"},
        {"target": "", "component": "ClickCounter", "method": "OnClickNamed", "argument": "start"}]}]
    }]})"), "HomeView.json");
  ASSERT_NE(screen, nullptr);
  GameObject* live = Instantiate(screen, canvas->transform());
  // The button spans x 600 to 700 and y 300 to 350 in a view stretched over the canvas, so this
  // point is inside it.
  Tap({620, 320});
  auto* counter = live->GetComponent<ClickCounter>();
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->last, "start");
  EXPECT_EQ(screen->GetComponent<ClickCounter>()->clicks, 0);

  LogCapture log;
  // With the counter gone, the binding has nothing to call. The click must then log an error
  // naming the method and the object.
  Destroy(live->GetComponent<ClickCounter>());
  Tap({620, 320});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UI event: no method \"OnClickStart\" on \"HomeView(Clone)\""));
}

TEST_F(EventSystemTest, DraggingAScrollListIsNotAClick) {
  RectTransform* view = MakeRect("View", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {500, 100}, {300, 300});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<Mask>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 900});
  scroll->content = content;
  scroll->horizontal = false;
  // Unrestricted movement keeps the content offset equal to the drag distance, with no limit at
  // the ends to allow for.
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  // The view's top is at y 400, so the item starts out between y 100 and 200.
  RectTransform* itemRect = MakeRect("Item", content, {0, 1}, {0, 1}, {0, 1}, {0, -200}, {300, 100});
  itemRect->gameObject()->AddComponent<Image>();
  auto* item = itemRect->gameObject()->AddComponent<Button>();
  int itemClicks = 0;
  Subscription counting = item->onClick.AddListener([&] { ++itemClicks; });
  const glm::vec2 onItem = {600, 150};
  Tap(onItem);
  EXPECT_EQ(itemClicks, 1);

  es->FeedPointer(0, TouchPhase::Began, onItem);
  // The item moves up with the drag to y 160 to 260, so the release at {630, 210} is still over
  // it. The click is lost because of the drag, not because the pointer left. The 30 units in x are
  // ignored since horizontal is false.
  es->FeedPointer(0, TouchPhase::Moved, onItem + glm::vec2(30, 60));
  es->FeedPointer(0, TouchPhase::Ended, onItem + glm::vec2(30, 60));
  EXPECT_EQ(itemClicks, 1);
  EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 60));

  // Scrolled half out of the viewport, the item catches the pointer only inside it.
  es->FeedPointer(0, TouchPhase::Began, {600, 120});
  // A further 190 units bring the offset to 60 + 190 = 250 and the item to y 350 to 450, while the
  // viewport ends at 400.
  es->FeedPointer(0, TouchPhase::Moved, {600, 310});
  es->FeedPointer(0, TouchPhase::Ended, {600, 310});
  EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 250));
  EXPECT_EQ(es->RaycastTopmost({600, 420}), nullptr);
  EXPECT_EQ(es->RaycastTopmost({600, 380}), item->gameObject());
}

TEST_F(EventSystemTest, ClampedListStopsAtItsEnds) {
  RectTransform* view = MakeRect("View", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {500, 100}, {300, 300});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 900});
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  es->FeedPointer(0, TouchPhase::Began, {600, 200});
  // An 800-unit drag is cut to 600, the content height of 900 less the viewport height of 300.
  es->FeedPointer(0, TouchPhase::Moved, {600, 1000});
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
  // The pointer is now 50 below where it was pressed, which would pull the content past its top,
  // so it stops at 0.
  es->FeedPointer(0, TouchPhase::Moved, {600, 150});
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  es->FeedPointer(0, TouchPhase::Ended, {600, 150});
  // Normalized position 1 is the top of the list, at offset 0, and 0 is the bottom, at offset 600.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
  scroll->set_verticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
}

}  // namespace
}  // namespace eng
