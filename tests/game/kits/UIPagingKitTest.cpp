/*
 * Turns a horizontal strip of pages by tapping its arrows and checks the page number, the strip's
 * offset and which arrows are visible. MakePager fills in the kit and runs the frame in which it
 * sets itself up; later changes come from taps alone. A vertical pager must ignore the same tap.
 */
#include "UiKitStage.h"

#include "game/kits/UIPagingKit.h"

#include "engine/ui/GridLayoutGroup.h"

namespace qb::Palvo {
namespace {

// A strip of four 300-wide pages with its arrows either side, turned by
// taps on the arrows.
class UIPagingKitTest : public test::UiKitStage {
 protected:
  // Pages count from 0 and `maxPage` is the last index, so 2 gives three reachable pages even
  // though the strip is wide enough for four.
  UIPagingKit* MakePager(int maxPage, UIPagingKit::PagingType type = UIPagingKit::PagingType::Horizontal) {
    eng::RectTransform* view = MakeRect("Pager", nullptr, {0, 0}, {300, 200});
    strip = MakeRect("Content", view, {0, 0}, {1200, 200});
    strip->gameObject()->AddComponent<eng::GridLayoutGroup>()->cellSize = {300, 200};
    left = MakeButton("Left", view, {-400, 0});
    right = MakeButton("Right", view, {400, 0});
    auto* pager = view->gameObject()->AddComponent<UIPagingKit>();
    pager->Mytype = type;
    pager->contents = strip;
    pager->leftBtn = left;
    pager->rightBtn = right;
    pager->maxPage = maxPage;
    // The page width and the arrows' first state are checked right after this frame, without a
    // tap.
    engine.RunFrame();
    return pager;
  }

  eng::RectTransform* strip = nullptr;
  eng::Button* left = nullptr;
  eng::Button* right = nullptr;
};

TEST_F(UIPagingKitTest, ArrowsTurnOnePageAtATimeAndHideAtEitherEnd) {
  UIPagingKit* pager = MakePager(2);
  EXPECT_FLOAT_EQ(pager->width, 300);
  EXPECT_FALSE(left->gameObject()->activeSelf()) << "page 0: no way left";
  EXPECT_TRUE(right->gameObject()->activeSelf());

  struct Step {
    const char* tap;
    int page;
    bool leftShown, rightShown;
  };
  // The steps build on each other: the offsets run -300, -600, -300, 0. Each step taps an arrow
  // that the state before it left visible, since a hidden one could not be pressed.
  const Step steps[] = {
      {"Right", 1, true, true},
      {"Right", 2, true, false},
      {"Left", 1, true, true},
      {"Left", 0, false, true},
  };
  for (const Step& s : steps) {
    Tap(*(std::string(s.tap) == "Right" ? right : left)->gameObject());
    EXPECT_EQ(pager->nowPage, s.page) << "after " << s.tap;
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, -300.0f * s.page) << "page " << s.page;
    EXPECT_FLOAT_EQ(strip->anchoredPosition().y, 0.0f);
    EXPECT_EQ(left->gameObject()->activeSelf(), s.leftShown) << "page " << s.page;
    EXPECT_EQ(right->gameObject()->activeSelf(), s.rightShown) << "page " << s.page;
  }
}

TEST_F(UIPagingKitTest, ASinglePageShowsNeitherArrow) {
  // Page 0 is both the first and the last page, so both end rules apply at once.
  MakePager(0);
  EXPECT_FALSE(left->gameObject()->activeSelf());
  EXPECT_FALSE(right->gameObject()->activeSelf());
}

TEST_F(UIPagingKitTest, AVerticalPagerLeavesItsContentAlone) {
  UIPagingKit* pager = MakePager(2, UIPagingKit::PagingType::Vertical);
  // To the right there would be pages left to turn, so only the pager's type can keep the page at
  // 0.
  Tap(*right->gameObject());
  EXPECT_EQ(pager->nowPage, 0);
  EXPECT_FLOAT_EQ(strip->anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace qb::Palvo
