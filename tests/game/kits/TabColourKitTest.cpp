/*
 * Builds small tab bars on the real sprites and checks which tab looks selected after taps, direct
 * OnClick calls and hiding and showing the bar. A test makes a bar with MakeBar, changes the
 * selection, then compares label colours and sprite names through ExpectLook. Taps travel through
 * the scripted finger and the event system, so they also show whether the kit has wired its
 * buttons.
 */
#include "game/kits/KitComponents.h"
#include "game/kits/TabColourKit.h"

#include "ScreenTaps.h"
#include "tests/game/screens/ScreenTestSupport.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

// A missing image or sprite becomes a readable name, so the comparison fails with a message
// instead of dereferencing null.
std::string SpriteName(const eng::Ref<eng::Image>& image) {
  return image && image->sprite ? image->sprite->name : "(none)";
}

// A tab bar on the shipped atlas: each tab a button carrying its back
// image, with a top-edge image and a label as children, side by side.
class TabColourKitTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    RegisterKitComponents();
    // The sprites must be in before a bar looks them up by name. The assertion below holds only if
    // the whole load finishes inside StartCoroutine, since no frame is run for it.
    eng::RoutineHandle sprites = stage.boot->GetComponent<ResourceMgr>()->StartCoroutine(ResourceMgr::Instance()->LoadAllSprite());
    ASSERT_FALSE(sprites.running());
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  }

  template <class Kit>
  Kit* MakeBar(int tabs, int buttons) {
    // Passing fewer buttons than tabs makes lists of unequal length, which one test needs.
    bar = eng::GameObject::Create("Tabs", stage.main->transform());
    bar->AddComponent<eng::RectTransform>();
    // The bar stays inactive while it is built, so the kit is first enabled with its lists filled.
    bar->SetActive(false);
    auto* kit = bar->AddComponent<Kit>();
    for (int i = 0; i < tabs; ++i) {
      eng::GameObject* tab = eng::GameObject::Create("Tab" + std::to_string(i), bar->transform());
      auto* rect = tab->AddComponent<eng::RectTransform>();
      // Four tabs are centred at -450, -150, 150 and 450; at 240 wide they leave gaps of 60, so a
      // tap lands on one tab only.
      rect->set_anchoredPosition({-450.0f + 300.0f * i, 0});
      rect->set_sizeDelta({240, 80});
      auto* back = tab->AddComponent<eng::Image>();
      back->raycastTarget = true;
      kit->img1List.emplace_back(back);
      if (i < buttons) kit->btnList.emplace_back(tab->AddComponent<eng::Button>());
      eng::GameObject* top = eng::GameObject::Create("Top", tab->transform());
      top->AddComponent<eng::RectTransform>();
      kit->img2List.emplace_back(top->AddComponent<eng::Image>());
      eng::GameObject* label = eng::GameObject::Create("Label", tab->transform());
      label->AddComponent<eng::RectTransform>();
      kit->textList.emplace_back(label->AddComponent<eng::Text>());
    }
    bar->SetActive(true);
    // The kit gets one frame to start, and the canvas is then brought up to date so that taps find
    // the tabs where they were placed.
    engine.RunFrame();
    eng::Canvas::ForceUpdateCanvases();
    return kit;
  }

  void Tap(int tab) {
    // Tabs are the bar's only children and are added in order, so the child index is also the tab
    // index.
    ASSERT_TRUE(test::TapObject(finger.script, *bar->transform()->GetChild(tab)->gameObject()));
    engine.RunFrames(4);
  }

  // Per tab: "S" selected (white text, both images `on`), "-" not.
  static void ExpectLook(const TabColourKit& kit, int selected, const std::vector<std::string>& back,
                         const std::string& context) {
    // The label list sets the length, so `back` needs an entry for each label. A `selected` of -1
    // equals no index and expects the grey colour on every tab.
    for (std::size_t i = 0; i < kit.textList.size(); ++i) {
      SCOPED_TRACE(context + ", tab " + std::to_string(i));
      const eng::Color want = static_cast<int>(i) == selected ? eng::Color::White() : kit.gary;
      EXPECT_EQ(kit.textList[i]->color(), want);
      EXPECT_EQ(SpriteName(kit.img1List[i]), back[i]);
      EXPECT_EQ(SpriteName(kit.img2List[i]), back[i]);
    }
  }

  test::ScreenInput finger{engine};
  eng::GameObject* bar = nullptr;
};

TEST_F(TabColourKitTest, ArmouryTabsFollowTheTappedTabAndComeBackToTheFirstWhenShownAgain) {
  auto* kit = MakeBar<WarehouseView_ChageBtnColor>(2, 2);
  ExpectLook(*kit, 0, {"Warehouse_bq_01", "Warehouse_bq_02"}, "first shown");

  // Choosing the second tab changes the sprites of both tabs, not just those of the tapped one.
  Tap(1);
  EXPECT_EQ(kit->selected(), 1);
  ExpectLook(*kit, 1, {"Warehouse_bq_01b", "Warehouse_bq_02b"}, "skin tab tapped");

  Tap(1);
  ExpectLook(*kit, 1, {"Warehouse_bq_01b", "Warehouse_bq_02b"}, "tapped twice");

  bar->SetActive(false);
  // No frame runs before the check, so the return to the first tab must happen within SetActive
  // itself.
  bar->SetActive(true);
  ExpectLook(*kit, 0, {"Warehouse_bq_01", "Warehouse_bq_02"}, "shown again");
}

// The shop's four tabs: first, two middle and last tab each have their own
// pair of sprites; an index past the tabs leaves everything unselected.
TEST_F(TabColourKitTest, EachTabOfAFourTabBarTakesItsOwnSelectedSprite) {
  auto* kit = MakeBar<TabColourKit>(4, 4);
  // Entry i of each list belongs to tab i. The names are set after the bar has already started, so
  // they show from the next selection on.
  kit->unselectedSprites = {"Shop_bq_01", "Shop_bq_02", "Shop_bq_02", "Shop_bq_03"};
  kit->selectedSprites = {"Shop_bq_04", "Shop_bq_05", "Shop_bq_05", "Shop_bq_06"};
  struct Case {
    int click;
    int selected;
    std::vector<std::string> back;
  };
  const Case cases[] = {
      {0, 0, {"Shop_bq_04", "Shop_bq_02", "Shop_bq_02", "Shop_bq_03"}},
      {1, 1, {"Shop_bq_01", "Shop_bq_05", "Shop_bq_02", "Shop_bq_03"}},
      {2, 2, {"Shop_bq_01", "Shop_bq_02", "Shop_bq_05", "Shop_bq_03"}},
      {3, 3, {"Shop_bq_01", "Shop_bq_02", "Shop_bq_02", "Shop_bq_06"}},
      {4, -1, {"Shop_bq_01", "Shop_bq_02", "Shop_bq_02", "Shop_bq_03"}},
      {-1, -1, {"Shop_bq_01", "Shop_bq_02", "Shop_bq_02", "Shop_bq_03"}},
  };
  for (const Case& c : cases) {
    // The handler is called directly because 4 and -1 have no tab that could be tapped.
    kit->OnClick(c.click);
    ExpectLook(*kit, c.selected, c.back, "OnClick(" + std::to_string(c.click) + ")");
  }
  // The last case left nothing selected, so this look can only come from the tap reaching the
  // third button.
  Tap(2);
  ExpectLook(*kit, 2, cases[2].back, "third tab tapped");
}

TEST_F(TabColourKitTest, ABarThatKeepsItsLookWhenShownAgainStaysOnTheTappedTab) {
  auto* kit = MakeBar<WarehouseView_ChageBtnColor>(2, 2);
  // The first showing is already over, so the flag affects only the re-enable below.
  kit->resetOnEnable = false;
  Tap(1);
  bar->SetActive(false);
  bar->SetActive(true);
  ExpectLook(*kit, 1, {"Warehouse_bq_01b", "Warehouse_bq_02b"}, "shown again");
}

TEST_F(TabColourKitTest, ABarWithMoreLabelsThanButtonsIsNotWiredSoATapSelectsNothing) {
  auto* kit = MakeBar<WarehouseView_ChageBtnColor>(2, 1);
  Tap(0);
  // Tab 0 is where a bar starts, so a tap on it could go unnoticed. Moving the selection to tab 1
  // first makes the next tap on tab 0 a real test.
  kit->OnClick(1);
  Tap(0);
  ExpectLook(*kit, 1, {"Warehouse_bq_01b", "Warehouse_bq_02b"}, "tap on an unwired bar");
}

}  // namespace
}  // namespace qb
