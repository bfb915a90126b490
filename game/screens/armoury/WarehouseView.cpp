/*
 * Runs the armoury screen: a carousel and an info panel for owned weapons and another pair for
 * skins, with nowType telling which page is live. OnOpen adds items for newly owned things and
 * goes to the weapon page. The carousel reports its centred index to OnChooseItem, which refreshes
 * the panel and equips a centred weapon at once, while a skin waits for OnClickChoose. Opened with
 * a true parameter, the screen is in upgrade mode, marked by isPush, until OnClickBack ends it and
 * posts the win. LateUpdate cuts the models to the live carousel's window.
 */
#include "game/screens/armoury/WarehouseView.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/ModelCamera.h"
#include "game/kits/UIPulleyMoveKit.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/profile/PlayerData.h"
#include "game/screens/armoury/ArmouryModels.h"
#include "game/screens/armoury/ArmouryTally.h"
#include "game/screens/armoury/WarehouseInfo_Skin.h"
#include "game/screens/armoury/WarehouseInfo_Weapon.h"
#include "game/screens/armoury/WarehouseItems.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace qb {
namespace {

// The model camera stands this far beyond the models and looks back, so the
// level's fog (growing with depth) leaves them alone.

void PlayButton() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
}

void Show(const eng::Ref<eng::GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}

template <class Item>
int IndexOf(const std::vector<eng::Ref<Item>>& items, int id) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->config_id == id) return static_cast<int>(i);
  // An id without an item falls back to the first one. With an empty list 0 is out of range too,
  // which OnChooseItem checks for.
  return 0;
}

}  // namespace

void WarehouseView::Awake() {
  // A whole-screen page of its own: no darkening backdrop.
  DirtyNode::Awake();
  // LocaliseLabels skips a path it does not find without a word, so a node renamed in the template
  // keeps its English caption until its path here is changed too.
  LocaliseLabels(*transform(), {{"Title/Text", "军械库"},
                                {"Title/Shadow", "军械库"},
                                {"Tabs/Tab_Weapon/Label", "武器"},
                                {"Tabs/Tab_Skin/Label", "皮肤"},
                                {"WeaponRoot/Btn_ChooseWeapon/Label", "装备"},
                                {"SkinRoot/Btn_ChooseSkin/Label", "装备"},
                                {"Selected/Label", "已装备"},
                                {"SkinRoot/SkinInfo/Health/Label", "生命"},
                                {"SkinRoot/SkinInfo/Skill/Label", "技能"},
                                {"WeaponRoot/WeaponInfo/Line0/Btn_Ad/Label", "免费"},
                                {"WeaponRoot/WeaponInfo/Line1/Btn_Ad/Label", "免费"},
                                {"WeaponRoot/WeaponInfo/Line2/Btn_Ad/Label", "免费"}});
  // The two contents are only patterns to copy from. They are hidden so as not to stand among the
  // items, which is why CreateNewItem switches each copy on.
  if (weaponContent) weaponContent->gameObject()->SetActive(false);
  if (skinContent) skinContent->gameObject()->SetActive(false);
}

void WarehouseView::OnOpen() {
  Form::OnOpen();
  weaponUpgrade = false;
  // The type is tested before the value is read, so a missing parameter or one of another type
  // opens the ordinary mode.
  if (!m_Params.empty() && m_Params[0].Is<bool>() && m_Params[0].As<bool>()) {
    isPush = true;
    weaponUpgrade = true;
  }
  ++ArmouryTally::Get().opened;
  if (weaponUpgrade) ++ArmouryTally::Get().upgradeMode;
  if (weaponUpgrade) ShowUpgredeItem();
  else CreateNewItem();
  // Opened on the weapon page whichever page it was left on.
  nowType = Tab::Skin;
  // OnClickWeapon returns at once if the weapon page is already current; setting nowType to Skin
  // first makes it run in full, with the star notice and the carousel's position. The false keeps
  // the button sound out of an opening.
  OnClickWeapon(false);
}

// Runs at every opening and adds only what is owned and has no item yet. New items go to the end:
// with weapons 0 and 3 on the carousel, gaining 1 gives the order 0, 3, 1. An item's index is
// therefore not its id, and GetWeaponNum and GetSkinNum have to look it up.
void WarehouseView::CreateNewItem() {
  PlayerData& profile = PlayerData::Instance();
  if (weaponContent && weaponParent) {
    for (std::size_t p = 0; p < Struct_Weapons::Count(); ++p) {
      const int id = static_cast<int>(p);
      if (!profile.IsHaveProp(PropType::Weapon, id)) continue;
      if (std::find(weaponNowIdList.begin(), weaponNowIdList.end(), id) != weaponNowIdList.end()) continue;
      auto* item = eng::Instantiate(weaponContent.get(), weaponParent.get());
      item->Init(*Struct_Weapons::Row(p));
      weaponItemList.emplace_back(item);
      // The id list grows together with the item list; leaving an id out would give that weapon a
      // second item at the next opening.
      weaponNowIdList.push_back(id);
      item->gameObject()->SetActive(true);
    }
  }
  if (skinContent && skinParent) {
    for (std::size_t p = 0; p < Struct_Skin::Count(); ++p) {
      const int id = static_cast<int>(p);
      if (!profile.IsHaveProp(PropType::Skin, id)) continue;
      if (std::find(skinNowIdList.begin(), skinNowIdList.end(), id) != skinNowIdList.end()) continue;
      auto* item = eng::Instantiate(skinContent.get(), skinParent.get());
      item->Init(*Struct_Skin::Row(p));
      skinItemList.emplace_back(item);
      skinNowIdList.push_back(id);
      item->gameObject()->SetActive(true);
    }
  }
}

void WarehouseView::ShowUpgredeItem() {
  TrackOther("45");
  // Comes before the loop below, so that an equipped weapon gained since the last opening already
  // has an item to show.
  CreateNewItem();
  ShowPage(Tab::Weapon);
  const int equipped = PlayerData::Instance().my_GameData.NowWeaponId;
  // This is the item's own SetActive, which hides the model and shadow but not the cell, so the
  // indices and places on the carousel stay as they are.
  for (const auto& item : weaponItemList)
    if (item) item->SetActive(item->config_id == equipped);
  Show(skinBtn, false);
  // With scrolling off, the equipped weapon stays in the centre and the panel stays on it.
  SetScrolling(false);
}

// Takes back each step of ShowUpgredeItem. The screen is kept between openings, so anything left
// hidden or locked here would still be so the next time.
void WarehouseView::CloseUpgradeMode() {
  for (const auto& item : weaponItemList)
    if (item) item->SetActive(true);
  Show(skinBtn, true);
  SetScrolling(true);
  isPush = false;
  // Drops the true that started upgrade mode, so that a later OnOpen does not find it again.
  m_Params.clear();
}

void WarehouseView::SetScrolling(bool on) {
  if (scroll) scroll->set_enabled(on);
}

void WarehouseView::ShowPage(Tab tab) {
  Show(weaponRoot, tab == Tab::Weapon);
  Show(skinRoot, tab == Tab::Skin);
}

void WarehouseView::OnClickWeapon(bool isPlayAudio) {
  if (nowType == Tab::Weapon) return;
  nowType = Tab::Weapon;
  // The flag is set before the notice goes out, so a listener that reads it sees the new state.
  if (GameMgr* game = GameMgr::Instance()) game->isShowWeaponStar = true;
  NotificationMgr::Instance().PostNotification(Notifications::ShowWeaponStar);
  if (isPlayAudio) PlayButton();
  ShowPage(Tab::Weapon);
  UIPulleyMoveKit* kit = WeaponUIPulleyMoveKit.get();
  if (!kit) return;
  // The carousel is set up once, on the first visit to its page. By then OnOpen has made the items
  // and ShowPage has switched the page on.
  if (isFirstClickWeapon) {
    isFirstClickWeapon = false;
    // The two carousels share the choosing; each speaks only for its own page.
    eng::Ref<WarehouseView> self(this);
    // The reference is tested at each report, so one that comes after the screen is gone is
    // dropped.
    kit->Init([self](int index) {
      if (self && self->nowType == Tab::Weapon) self->OnChooseItem(index);
    });
  }
  // The carousel wants a position, not an id: with the items in the order 0, 3, 1, equipped weapon
  // 1 is at index 2.
  kit->SetPosWithIndex(GetWeaponNum(PlayerData::Instance().my_GameData.NowWeaponId));
}

// The counterpart of OnClickWeapon for skins; it hides the stars instead of showing them and plays
// the button sound at every change of page.
void WarehouseView::OnClickSkin() {
  if (nowType == Tab::Skin) return;
  nowType = Tab::Skin;
  if (GameMgr* game = GameMgr::Instance()) game->isShowWeaponStar = false;
  NotificationMgr::Instance().PostNotification(Notifications::HideWeaponStar);
  PlayButton();
  ShowPage(Tab::Skin);
  UIPulleyMoveKit* kit = SkinUIPulleyMoveKit.get();
  if (!kit) return;
  if (isFirstClickSkin) {
    isFirstClickSkin = false;
    eng::Ref<WarehouseView> self(this);
    kit->Init([self](int index) {
      if (self && self->nowType == Tab::Skin) self->OnChooseItem(index);
    });
  }
  kit->SetPosWithIndex(GetSkinNum(PlayerData::Instance().my_GameData.NowSkinId));
}

void WarehouseView::OnChooseItem(int choose_id) {
  PlayerData& profile = PlayerData::Instance();
  if (nowType == Tab::Skin) {
    // The index comes from the carousel and may not match an item, as when the list is empty; the
    // panel and the equipped skin then stay as they are.
    if (choose_id < 0 || static_cast<std::size_t>(choose_id) >= skinItemList.size() || !skinItemList[choose_id]) return;
    config_id = skinItemList[static_cast<std::size_t>(choose_id)]->config_id;
    if (skinInfo) skinInfo->Refresh(config_id);
    // Centring a skin is only a preview: NowSkinId is not written here, so the button shows for
    // any skin but the equipped one.
    isSelect = config_id == profile.my_GameData.NowSkinId;
    Show(skinChooseBtn, !isSelect);
  } else {
    if (choose_id < 0 || static_cast<std::size_t>(choose_id) >= weaponItemList.size() || !weaponItemList[choose_id])
      return;
    config_id = weaponItemList[static_cast<std::size_t>(choose_id)]->config_id;
    if (weaponInfo) weaponInfo->Refresh(config_id);
    // Compared before the next line overwrites NowWeaponId; afterwards the two would be equal
    // every time and the button could never show. Moving from weapon 0 to 3 gives false here,
    // although 3 is then stored at once.
    isSelect = config_id == profile.my_GameData.NowWeaponId;
    profile.my_GameData.NowWeaponId = config_id;
    GameMgr* game = GameMgr::Instance();
    if (game) game->modelWeaponID = config_id;
    // After the change, so the soldier shown at home picks up this weapon
    // and not the one before it.
    NotificationMgr::Instance().PostNotification(Notifications::ChangeWeaponModel);
    if (game && game->player && game->player->my_Attack) game->player->my_Attack->InitPlayerAttack(-1);
    profile.SaveData();
    Show(weaponChooseBtn, !isSelect);
  }
  // In upgrade mode the badge is left untouched.
  if (!isPush) Show(selectedObj, isSelect);
}

void WarehouseView::OnClickChoose(int shop_type) {
  PlayButton();
  PlayerData& profile = PlayerData::Instance();
  // config_id is what OnChooseItem last stored, so the item in the centre is the one equipped. A
  // shop_type that matches neither tab returns before anything is saved.
  if (shop_type == static_cast<int>(Tab::Skin)) profile.my_GameData.NowSkinId = config_id;
  else if (shop_type == static_cast<int>(Tab::Weapon)) profile.my_GameData.NowWeaponId = config_id;
  else return;
  profile.SaveData();
  // What was chosen is now the equipped one: the button gives way to the badge.
  isSelect = true;
  Show(shop_type == static_cast<int>(Tab::Skin) ? skinChooseBtn : weaponChooseBtn, false);
  if (!isPush) Show(selectedObj, true);
}

void WarehouseView::OnClickBack() {
  PlayButton();
  if (GameMgr* game = GameMgr::Instance()) game->isShowWeaponStar = false;
  NotificationMgr::Instance().PostNotification(Notifications::HideWeaponStar);
  if (isPush) {
    // Upgrade mode ends before the win is posted, so the screen is back in its ordinary state by
    // the time listeners act on the notice, and no home screen is pushed from here.
    CloseUpgradeMode();
    // The level was won before the armoury opened: the win is told now, as
    // a level without an upgrade tells it, and the win screen opens on it.
    NotificationMgr::Instance().PostNotification(Notifications::GameWin);
    return;
  }
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::HomeView, true, {});
}

int WarehouseView::GetWeaponNum(int id) const { return IndexOf(weaponItemList, id); }

int WarehouseView::GetSkinNum(int id) const { return IndexOf(skinItemList, id); }

void WarehouseView::LateUpdate() {
  // The models stand in the screen's plane among its pictures.
  if (eng::Camera* ui = FollowInterfaceCamera(modelCamera.get(), m_InterfaceCamera, transform())) ClipModels(*ui);
}

void WarehouseView::ClipModels(const eng::Camera& ui) {
  // The strip's neighbours beyond its window would stand over the panels:
  // every model is cut to the window of its carousel.
  auto clip = [&ui](UIPulleyMoveKit* kit, auto& items) {
    eng::ScrollRect* view = kit ? kit->scrollView.get() : nullptr;
    // The scroll view's viewport is the window if it has one, otherwise the scroll view's own
    // rectangle. With neither, the models are left as they are.
    auto* window = view ? (view->viewport ? view->viewport.get() : dynamic_cast<eng::RectTransform*>(view->transform()))
                        : nullptr;
    if (!window) return;
    glm::vec3 corners[4];
    window->GetWorldCorners(corners);
    // Two opposite corners are enough while the window stands upright on the screen: (100, 200)
    // and (500, 600) give a rectangle at (100, 200) that is 400 wide and 400 high.
    const glm::vec2 low = eng::RectTransformUtility::WorldToScreenPoint(&ui, corners[0]);
    const glm::vec2 high = eng::RectTransformUtility::WorldToScreenPoint(&ui, corners[2]);
    const eng::Rect rect(low.x, low.y, high.x - low.x, high.y - low.y);
    for (const auto& item : items) {
      eng::GameObject* model = item ? item->model() : nullptr;
      if (!model) continue;
      // The true takes in inactive parts as well, so a model hidden in upgrade mode already has
      // its clip when it is shown again.
      for (eng::MeshRenderer* renderer : model->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        renderer->clipped = true;
        renderer->clip = rect;
      }
    }
  };
  // Only the live page is cut; the other one gets its rectangle in the first LateUpdate after the
  // change of page.
  if (nowType == Tab::Weapon) clip(WeaponUIPulleyMoveKit.get(), weaponItemList);
  else clip(SkinUIPulleyMoveKit.get(), skinItemList);
}

}  // namespace qb
