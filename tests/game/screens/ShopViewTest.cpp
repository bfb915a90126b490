#include "tests/game/screens/ShopTestSupport.h"

#include "game/config/Tables.h"
#include "game/core/events/Layers.h"
#include "game/kits/RorateKit.h"
#include "game/kits/ScrollViewClipModelKit.h"
#include "game/screens/shop/ShopInfo.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qb {
namespace {

ShopView* OpenShop() {
  MainFormLayer* main = MainFormLayer::Instance();
  auto* view = main ? dynamic_cast<ShopView*>(main->GetForm(Forms::ShopView)) : nullptr;
  return view && view->gameObject()->activeInHierarchy() ? view : nullptr;
}

bool Shown(const eng::GameObject* object) { return object && object->activeInHierarchy(); }

// Weapons and skins bought at the counter through taps: each is paid once
// in its currency, owned, equipped and saved; a tile that cannot be paid for
// cannot be pressed and the purchase does not happen.
TEST(ShopView, AWeaponAndASkinAreBoughtOnceAndEquipped) {
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    const char* gold;
    const char* diamonds;
    PropType type;
    int id;
    int goldSpent, diamondsSpent;
    bool bought;
  };
  const Case cases[] = {
      // Desert Eagle, 60 diamonds, the first weapon tile.
      {"weapon for diamonds", {"Panel/WeaponList/Content/Weapon1/BuyBtn"}, "0", "100", PropType::Weapon, 1, 0, 60, true},
      // Ranger, 5000 gold, the first skin tile, sold by the skin tab's buy button.
      {"skin for gold", {"Panel/Tabs/TabSkin", "Panel/Preview/SkinBuyBtn"}, "6000", "0", PropType::Skin, 1, 5000, 0,
       true},
      {"weapon without the diamonds", {"Panel/WeaponList/Content/Weapon1/BuyBtn"}, "0", "59", PropType::Weapon, 1, 0, 0,
       false},
      {"skin without the gold", {"Panel/Tabs/TabSkin", "Panel/Preview/SkinBuyBtn"}, "4999", "0", PropType::Skin, 1, 0,
       0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ShopSession s;
    s.gold = c.gold;
    s.diamonds = c.diamonds;
    s.taps = c.taps;
    s.framesAfter = 30;
    // Once the purchase has gone through its tile has gone, so it cannot be
    // bought a second time.
    bool checked = false;
    s.watch = [&](int sinceLastTap) {
      if (checked || !c.bought || sinceLastTap < 10) return;
      checked = true;
      ShopView* view = OpenShop();
      ASSERT_NE(view, nullptr);
      if (c.type == PropType::Weapon) {
        EXPECT_EQ(test::OpenScreenObject(Forms::ShopView, "Panel/WeaponList/Content/Weapon1"), nullptr)
            << "a bought weapon's tile hides";
      } else {
        eng::Transform* page = view->transform()->Find("Panel/SkinList/Content/SkinPage1");
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->Find("Skin1")->gameObject()->activeSelf()) << "a bought skin's tile hides";
        eng::GameObject* after = page->GetChild(1)->gameObject();
        EXPECT_TRUE(after->activeSelf() && after->transform()->Find("Wenhao")) << "a question mark takes its place";
      }
    };
    const test::ShopOutcome out = test::RunShop(s, std::string("buy-") + std::to_string(&c - cases));
    ASSERT_TRUE(out.shopOpened);
    if (c.bought) ASSERT_EQ(out.stuckAt, "");
    if (!c.bought) EXPECT_EQ(out.stuckAt, c.taps.back()) << "the buy button cannot be pressed";
    EXPECT_EQ(std::stoll(out.goldAtOpen) - std::stoll(out.gold), c.goldSpent);
    EXPECT_EQ(std::stoll(out.diamondsAtOpen) - std::stoll(out.diamonds), c.diamondsSpent);
    EXPECT_EQ(out.savedOwns(c.type, c.id), c.bought);
    if (c.bought) {
      EXPECT_EQ(c.type == PropType::Weapon ? out.savedWeapon : out.savedSkin, c.id) << "the bought item is equipped";
      EXPECT_EQ(out.savedGold, std::to_string(std::stoll(c.gold) - c.goldSpent));
      EXPECT_EQ(out.savedDiamonds, std::to_string(std::stoll(c.diamonds) - c.diamondsSpent));
      EXPECT_EQ(out.summary["shop"]["purchases"], 1);
    }
    EXPECT_EQ(test::UnexpectedErrors(out), std::vector<std::string>{});
  }
}

// The shipped table builds the tabs: weapons and skins the player does not
// own (skins eight to a page), the three packs and the bundles; the weapon
// tab opens on its first weapon with its numbers and turning preview, and
// the tiles' models are cut to their list's window.
TEST(ShopView, TheTabsAreBuiltFromTheTableAndTheFirstWeaponIsChosen) {
  test::ShopSession s;
  s.framesAfter = 10;
  bool looked = false;
  s.watch = [&](int sinceOpen) {
    if (looked || sinceOpen < 5) return;
    looked = true;
    ShopView* view = OpenShop();
    ASSERT_NE(view, nullptr);
    // The fresh profile owns weapon 0 and skin 0, which have no rows.
    EXPECT_EQ(view->WeaponItemList.size(), 11u);
    EXPECT_EQ(view->SkinItemList.size(), 9u);
    EXPECT_EQ(view->DiamondItemList.size(), 3u);
    EXPECT_EQ(view->DisCountItemList.size(), 3u);
    eng::Transform* skins = view->transform()->Find("Panel/SkinList/Content");
    ASSERT_NE(skins, nullptr);
    EXPECT_NE(skins->Find("SkinPage2"), nullptr) << "nine skins make two pages";
    EXPECT_EQ(skins->Find("SkinPage3"), nullptr);
    eng::Transform* second = skins->Find("SkinPage2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Find("Skin1/ChooseBtn")->gameObject()->activeSelf());
    EXPECT_TRUE(second->Find("Skin2/Wenhao")->gameObject()->activeSelf()) << "the rest of the page stays empty";

    // The first weapon, chosen: its numbers and its preview.
    ShopViewContent_Weapon* first = view->WeaponItemList.front().get();
    EXPECT_TRUE(Shown(first->yellowBg.get()));
    EXPECT_TRUE(Shown(view->info_weapon->gameObject()));
    const Struct_Weapons& eagle = *Struct_Weapons::Row(first->data->config_id);
    EXPECT_EQ(view->info_weapon->valList[0]->text(), "70");
    EXPECT_NEAR(view->info_weapon->whiteImgList[0]->fillAmount(), StatFill(eagle.attack), 1e-5f);
    EXPECT_EQ(view->info_weapon->nameList[3]->text(), "Speed");
    ASSERT_NE(view->nowModel.get(), nullptr);
    EXPECT_EQ(view->nowModel->layer(), GameLayer::Model);
    EXPECT_NE(view->nowModel->GetComponent<Palvo::RorateKit>(), nullptr);

    // Tile models draw on the preview layer, cut to the weapon list's window.
    auto* clip = view->scrollViewList[0]->GetComponent<ScrollViewClipModelKit>();
    ASSERT_NE(clip, nullptr);
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(clip->WindowOnScreen(x, y, w, h));
    std::vector<eng::MeshRenderer*> meshes = first->modelRoot->gameObject()->GetComponentsInChildren<eng::MeshRenderer>();
    ASSERT_FALSE(meshes.empty());
    for (eng::MeshRenderer* mesh : meshes) {
      EXPECT_TRUE(mesh->clipped);
      EXPECT_EQ(mesh->clip, eng::Rect(x, y, w, h));
      EXPECT_EQ(mesh->gameObject()->layer(), GameLayer::Model);
    }
    EXPECT_GT(w, 500.0f);
    EXPECT_GT(h, 400.0f);
  };
  const test::ShopOutcome out = test::RunShop(s, "tabs");
  ASSERT_TRUE(out.shopOpened);
  EXPECT_TRUE(out.openedByButton) << "home's shop button opens the shop";
  EXPECT_TRUE(looked);
}

// A weapon priced by advert sells for a watched advert only, with its
// tracking events; a bundle pays every entry in order and is paid once.
TEST(ShopView, AnAdvertWeaponNeedsTheAdvertAndABundlePaysEachEntry) {
  struct Case {
    const char* name;
    const char* host;
    std::vector<std::string> taps;
    const char* diamonds;
    bool ownsUmp;
  };
  // UMP45 (weapon 3) is the advert-priced third weapon tile.
  const Case cases[] = {
      {"advert watched", "success", {"Panel/WeaponList/Content/Weapon3/AdBtn"}, "0", true},
      {"advert failed", "fail", {"Panel/WeaponList/Content/Weapon3/AdBtn"}, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ShopSession s;
    s.host = c.host;
    s.taps = c.taps;
    s.diamonds = c.diamonds;
    const test::ShopOutcome out = test::RunShop(s, "advert");
    ASSERT_EQ(out.stuckAt, "");
    EXPECT_EQ(out.savedOwns(PropType::Weapon, 3), c.ownsUmp);
    EXPECT_EQ(out.diamonds, out.diamondsAtOpen) << "an advert weapon costs nothing";
  }

  // Rifleman Bundle: 400 diamonds for weapon 4 and 3000 gold.
  test::ShopSession s;
  s.diamonds = "1000";
  s.taps = {"Panel/Tabs/TabDiscount", "Panel/DiscountList/Content/Discount2/BuyBtn"};
  s.framesAfter = 30;
  bool weaponTileGone = false;
  s.watch = [&](int) {
    weaponTileGone = test::OpenScreenObject(Forms::ShopView, "Panel/WeaponList/Content/Weapon4") == nullptr &&
                     OpenShop()->transform()->Find("Panel/WeaponList/Content/Weapon4") != nullptr;
  };
  const test::ShopOutcome out = test::RunShop(s, "bundle");
  ASSERT_EQ(out.stuckAt, "");
  EXPECT_EQ(out.savedDiamonds, "600");
  EXPECT_EQ(out.savedGold, "3000");
  EXPECT_TRUE(out.savedOwns(PropType::Weapon, 4));
  EXPECT_EQ(out.savedWeapon, 4) << "the bundle's weapon is equipped";
  EXPECT_TRUE(weaponTileGone) << "the weapon the bundle brought is no longer for sale";
}

// Pictures of each tab at 1280x720, US and CN2, for a person to look at.
// Only with QB_PICTURES set to the folder they go in.
TEST(ShopView, Pictures) {
  const char* folder = std::getenv("QB_PICTURES");
  if (!folder) GTEST_SKIP() << "set QB_PICTURES to a folder to draw the shop";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  struct Shot {
    const char* file;
    std::vector<std::string> taps;
    const char* lang;
  };
  const Shot shots[] = {
      {"shop-weapons.png", {}, "US"},
      {"shop-skins.png", {"Panel/Tabs/TabSkin"}, "US"},
      {"shop-diamonds.png", {"Panel/Tabs/TabDiamond"}, "US"},
      {"shop-bundles.png", {"Panel/Tabs/TabDiscount", "Panel/DiscountList/Content/Discount3/ChooseBtn"}, "US"},
      {"shop-weapons-cn2.png", {"Panel/WeaponList/Content/Weapon2/ChooseBtn"}, "CN2"},
      {"shop-skins-cn2.png", {"Panel/Tabs/TabSkin"}, "CN2"},
      {"shop-diamonds-cn2.png", {"Panel/Tabs/TabDiamond"}, "CN2"},
      {"shop-bundles-cn2.png", {"Panel/Tabs/TabDiscount"}, "CN2"},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    test::ShopSession s;
    s.diamonds = "650";
    s.gold = "12000";
    s.taps = shot.taps;
    s.lang = shot.lang;
    s.framesAfter = 60;
    s.screenshot = std::string(folder) + "/" + shot.file;
    const test::ShopOutcome out = test::RunShop(s, std::string("picture-") + shot.file);
    EXPECT_EQ(out.stuckAt, "");
    EXPECT_TRUE(std::filesystem::exists(s.screenshot));
  }
}

}  // namespace
}  // namespace qb
