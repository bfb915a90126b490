/*
 * Taps buttons in a row and checks that the chosen one's rectangle goes to the maximum size and
 * the others to the minimum, along the axis the kit is set to. MakeRow builds the row and runs its
 * first frame; the tests then tap, let the resize tween run out and read the sizes back. A row
 * whose two lists differ in length must log one error and stay as it was.
 */
#include "UiKitStage.h"

#include "game/kits/UIAdaptiveSizeDeltaKit.h"

#include "engine/core/Log.h"

#include <vector>

namespace qb::Palvo {
namespace {

using Direction = UIAdaptiveSizeDeltaKit::DirectionType;

// A tab row of four 150x80 buttons, each resizing its own rectangle.
class UIAdaptiveSizeDeltaKitTest : public test::UiKitStage {
 protected:
  // With `rects` below `buttons`, the last buttons get no rectangle in the list. The lists are
  // complete before the first frame runs.
  UIAdaptiveSizeDeltaKit* MakeRow(Direction type, int buttons = 4, int rects = 4) {
    eng::RectTransform* row = MakeRect("Tabs", nullptr, {0, 0}, {1000, 200});
    auto* kit = row->gameObject()->AddComponent<UIAdaptiveSizeDeltaKit>();
    kit->type = type;
    kit->maxVal = 260;
    kit->minVal = 150;
    for (int i = 0; i < buttons; ++i) {
      const std::string name = "Tab" + std::to_string(i);
      // Centres are 240 apart. A tab grown to 260 beside one of 150 needs 130 + 75 = 205, so
      // neighbours do not overlap.
      eng::Button* button = MakeButton(name.c_str(), row, {-360.0f + 240.0f * i, 0}, {150, 80});
      kit->TargetBtnList.emplace_back(button);
      if (i < rects) kit->TargetList.emplace_back(button->gameObject()->GetComponent<eng::RectTransform>());
    }
    engine.RunFrame();
    return kit;
  }

  std::vector<glm::vec2> Sizes(const UIAdaptiveSizeDeltaKit& kit) {
    std::vector<glm::vec2> sizes;
    for (const auto& rect : kit.TargetList) sizes.push_back(rect->sizeDelta());
    return sizes;
  }
};

TEST_F(UIAdaptiveSizeDeltaKitTest, TheTappedTabGrowsAlongTheRowAndTheOthersShrink) {
  struct Case {
    Direction type;
    int tapped;
    glm::vec2 chosen, other;
  };
  // Only the chosen axis changes: horizontally the height stays 80, while vertically the width
  // stays 150 and the untapped tabs go from 80 to 150 high.
  const Case cases[] = {
      {Direction::Horizontal, 2, {260, 80}, {150, 80}},
      {Direction::Vertical, 1, {150, 260}, {150, 150}},
  };
  for (const Case& c : cases) {
    UIAdaptiveSizeDeltaKit* kit = MakeRow(c.type);
    // Two frames are enough for the click but leave the tween unfinished.
    Tap(*kit->TargetBtnList[c.tapped]->gameObject(), 2);
    std::vector<glm::vec2> midway = Sizes(*kit);
    EXPECT_NE(midway[c.tapped], c.chosen) << "the resize is a tween, not a jump";
    engine.RunSeconds(UIAdaptiveSizeDeltaKit::kResizeSeconds + 0.1f);
    std::vector<glm::vec2> sizes = Sizes(*kit);
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 want = i == c.tapped ? c.chosen : c.other;
      EXPECT_NEAR(sizes[i].x, want.x, 1e-3) << "case tapped " << c.tapped << ", rect " << i;
      EXPECT_NEAR(sizes[i].y, want.y, 1e-3) << "case tapped " << c.tapped << ", rect " << i;
    }
    // The next case puts its row in the same place, so this one has to go first.
    eng::Destroy(kit->gameObject());
  }
}

TEST_F(UIAdaptiveSizeDeltaKitTest, ResetButtonChoosesTheFirstTab) {
  UIAdaptiveSizeDeltaKit* kit = MakeRow(Direction::Horizontal);
  Tap(*kit->TargetBtnList[3]->gameObject());
  // The reset follows soon after the tap, and its sizes must win over those the tap asked for.
  kit->ResetButton();
  engine.RunSeconds(1);
  EXPECT_NEAR(kit->TargetList[0]->sizeDelta().x, 260, 1e-3);
  EXPECT_NEAR(kit->TargetList[3]->sizeDelta().x, 150, 1e-3);
}

TEST_F(UIAdaptiveSizeDeltaKitTest, ListsThatDoNotPairUpLeaveTheButtonsUnbound) {
  // Capture starts before the row is made, so an error logged while the kit starts is counted too.
  eng::LogCapture log;
  UIAdaptiveSizeDeltaKit* kit = MakeRow(Direction::Horizontal, 4, 3);
  Tap(*kit->TargetBtnList[1]->gameObject());
  engine.RunSeconds(1);
  for (const auto& rect : kit->TargetList) EXPECT_NEAR(rect->sizeDelta().x, 150, 1e-3);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "UIAdaptiveSizeDeltaKit on Tabs: 3 rectangles for 4 buttons"));
}

}  // namespace
}  // namespace qb::Palvo
