/*
 * Drags a strip of items with a scripted finger and checks that it glides to rest with an item in
 * the middle of the view. MakeStrip lays out the strip and records the indices the kit reports in
 * `told`; Drag moves the content, notes its position before the glide and waits for it to settle.
 * The tests compare resting positions, reported indices and item scales, and also place items
 * directly by index.
 */
#include "game/kits/KitComponents.h"
#include "game/kits/UIPulleyMoveKit.h"

#include "ScreenTaps.h"
#include "tests/game/screens/ScreenTestSupport.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace qb {
namespace {

// A strip of items in a scroll view 1000 wide across the middle of the
// 1280x720 screen, dragged by a finger through the event system.
class UIPulleyMoveKitTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    RegisterKitComponents();
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  }

  // An item's resting position is half the view less half a cell, less one cell and spacing for
  // each item before it. With cells of 200 and spacing 20 that gives 500 - 100 = 400, then 180,
  // -40, -260 and -480.
  UIPulleyMoveKit* MakeStrip(int items, float cell, float spacing, bool catEyes = false, float bottom = 106) {
    eng::GameObject* view = eng::GameObject::Create("Strip", stage.main->transform());
    view->SetActive(false);
    auto* viewRect = view->AddComponent<eng::RectTransform>();
    viewRect->set_sizeDelta({1000, 300});
    view->AddComponent<eng::Image>()->raycastTarget = true;
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->vertical = false;
    // Without inertia the scroll view adds no drift of its own after release, so the movement that
    // follows is the kit's.
    scroll->inertia = false;
    // Resting at 400 leaves a gap at the view's left edge, which clamped movement would not
    // permit.
    scroll->movementType = eng::ScrollRect::MovementType::Elastic;
    eng::GameObject* contentObject = eng::GameObject::Create("Content", view->transform());
    content = contentObject->AddComponent<eng::RectTransform>();
    // Anchored and pivoted at the left edge, the content's x is simply the distance from the
    // view's left side to its own.
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    content->set_sizeDelta({items * (cell + spacing), 300});
    auto* grid = contentObject->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = {cell, 300};
    grid->spacing = {spacing, 0};
    grid->childAlignment = eng::TextAnchor::MiddleLeft;
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    for (int k = 0; k < items; ++k) {
      eng::GameObject* item = eng::GameObject::Create("Item" + std::to_string(k), contentObject->transform());
      item->AddComponent<eng::RectTransform>();
    }
    scroll->content = content;
    auto* kit = view->AddComponent<UIPulleyMoveKit>();
    kit->scrollView = scroll;
    kit->grid = grid;
    kit->isCatEyes = catEyes;
    kit->bottom = bottom;
    view->SetActive(true);
    // The items are laid out before Init, so they already have their places when it runs.
    grid->ApplyLayout();
    eng::Canvas::ForceUpdateCanvases();
    kit->Init([this](int index) { told.push_back(index); });
    return kit;
  }

  float X() const { return content->anchoredPosition().x; }

  // Drags from the screen's middle: a first small move starts the drag (the
  // event system keeps it for itself), then the content follows the finger
  // by `dx` pixels over ten frames; then waits for the glide to end.
  void Drag(float dx) {
    const glm::vec2 from{640, 360};
    // The starting move goes the same way as the drag, and `dx` is measured from its end rather
    // than from the touch.
    const glm::vec2 start = from + glm::vec2(dx < 0 ? -20.0f : 20.0f, 0);
    const int f = finger.script.frame() + 1;
    finger.script.TouchDown(f, 0, from);
    finger.script.TouchMove(f + 1, 0, start);
    for (int i = 1; i <= 10; ++i) finger.script.TouchMove(f + 1 + i, 0, start + glm::vec2(dx * i / 10.0f, 0));
    finger.script.TouchUp(f + 12, 0, start + glm::vec2(dx, 0));
    engine.RunFrames(12);
    // Read before the wait, so it shows what the finger did and not where the strip settled.
    xAtRelease = X();
    engine.RunSeconds(2);
  }

  test::ScreenInput finger{engine};
  eng::RectTransform* content = nullptr;
  std::vector<int> told;
  float xAtRelease = 0;
};

TEST_F(UIPulleyMoveKitTest, ADraggedStripSnapsToTheItemNearestWhereTheFingerLeftIt) {
  UIPulleyMoveKit* kit = MakeStrip(5, 200, 20);
  EXPECT_EQ(kit->childrenPos, (std::vector<float>{400, 180, -40, -260, -480}));

  kit->SetPosWithIndex(0);
  ASSERT_FLOAT_EQ(X(), 400);
  // SetPosWithIndex reports to the handler as well, so its entry is dropped before the drag is
  // judged.
  told.clear();
  // The content goes from 400 to about 100, which is 80 from item 1 at 180 but 140 from item 2 at
  // -40.
  Drag(-300);
  EXPECT_NEAR(xAtRelease, 100, 15) << "the content follows the finger";
  EXPECT_FLOAT_EQ(X(), 180);
  EXPECT_EQ(kit->childIndex, 1);
  EXPECT_EQ(told, std::vector<int>{1});
  EXPECT_FALSE(kit->IsUp);

  struct Case {
    float dx;
    float settles;
    int index;
  };
  const Case cases[] = {
      {-150, -40, 2},   // 180 - 150 = 30: nearer -40 than 180
      {-900, -480, 4},  // past the last item
      {1500, 400, 0},   // past the first item
  };
  // Each drag starts where the last one settled: from 180, then -40, then -480. The order of the
  // cases therefore matters.
  for (const Case& c : cases) {
    SCOPED_TRACE("drag by " + std::to_string(c.dx));
    told.clear();
    Drag(c.dx);
    EXPECT_FLOAT_EQ(X(), c.settles);
    EXPECT_EQ(told, std::vector<int>{c.index});
  }
}

TEST_F(UIPulleyMoveKitTest, AFingerLiftedWithTheContentAt100SettlesOnTheSecondItem) {
  UIPulleyMoveKit* kit = MakeStrip(5, 200, 20);
  // The content is placed by hand and the finger never drags, so lifting it must be enough to
  // start the glide.
  content->set_anchoredPosition({100, 0});
  finger.script.Tap(finger.script.frame() + 1, {640, 360});
  engine.RunFrames(3);
  EXPECT_TRUE(kit->IsUp) << "gliding";
  EXPECT_GT(X(), 100);
  EXPECT_LT(X(), 180);
  engine.RunSeconds(2);
  EXPECT_FLOAT_EQ(X(), 180);
  EXPECT_EQ(told, std::vector<int>{1});
}

TEST_F(UIPulleyMoveKitTest, TheItemThatSettlesInTheMiddleIsDrawnLargeAndItsNeighboursSmall) {
  // The armoury's strips: cells 300 wide, `bottom` = half the viewport less a cell.
  UIPulleyMoveKit* kit = MakeStrip(4, 300, 0, true, 1000.0f / 2 - 300);
  kit->SetPosWithIndex(0);
  engine.RunFrames(2);
  // Cells without spacing sit 300 apart, so this drag moves the strip by exactly one item.
  Drag(-300);
  ASSERT_EQ(kit->childIndex, 1);
  auto scale = [this](int k) { return content->GetChild(k)->localScale().x; };
  EXPECT_NEAR(scale(1), kit->bigScale, 0.01f);
  EXPECT_NEAR(scale(0), kit->smallScale, 0.01f);
  EXPECT_NEAR(scale(2), kit->smallScale, 0.01f);

  // InitScale makes the first item large although item 1 is in the middle, and does so at once,
  // without a frame.
  kit->InitScale();
  EXPECT_FLOAT_EQ(scale(0), kit->bigScale);
  EXPECT_FLOAT_EQ(scale(3), kit->smallScale);
}

TEST_F(UIPulleyMoveKitTest, PuttingAnItemInTheMiddleByIndexTellsTheHandlerAndIgnoresIndicesOutsideTheStrip) {
  UIPulleyMoveKit* kit = MakeStrip(5, 200, 20);
  kit->SetPosWithIndex(3);
  EXPECT_FLOAT_EQ(X(), -260);
  // Valid indices are 0 to 4. These two must neither move the strip nor add to `told`.
  kit->SetPosWithIndex(7);
  kit->SetPosWithIndex(-1);
  EXPECT_FLOAT_EQ(X(), -260);
  EXPECT_EQ(told, std::vector<int>{3});
}

}  // namespace
}  // namespace qb
