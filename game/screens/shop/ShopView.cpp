/*
 * Runs the shop screen, from building its tiles to taking payment and handing over the goods.
 * Awake builds the tiles from the shop table once; OnOpen then resets the lists and opens the
 * weapon tab. A chosen tile arrives in OnChooseItem, which clears the old selection before showing
 * its panel and its preview model or picture. Purchases at the counter go through Charge, then the
 * profile, then Paid, while store purchases and adverts end in a later result call. The tile
 * lists, the model cache and the pending purchase are shared by all these paths.
 */
#include "game/screens/shop/ShopView.h"

#include "game/bridge/VelkPlugin.h"
#include "game/config/Tables.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/Layers.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/kits/ConverTool.h"
#include "game/kits/RorateKit.h"
#include "game/kits/ScrollViewClipModelKit.h"
#include "game/kits/UIAdaptiveSizeDeltaKit.h"
#include "game/profile/PlayerData.h"
#include "game/screens/home/UICurrency.h"
#include "game/screens/level/LevelScreenAdverts.h"
#include "game/screens/shop/ShopInfo.h"
#include "game/screens/shop/ShopKits.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <sstream>
#include <utility>

namespace qb {
namespace {

// Used only in log messages; the rows themselves come from Struct_Shop.
constexpr const char* kShopFile = "shop.csv";
// The preview camera draws this far either side of the interface plane.
constexpr float kPreviewDepth = 100000.0f;
// The page template needs at least this many children: MakeItems leaves out a skin whose slot has
// no child.
constexpr std::size_t kSkinsPerPage = 8;

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The same for a component: it shows or hides the whole object the component sits on, not just the
// component.
template <class T>
void SetShown(const eng::Ref<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

// The layer belongs to each object separately, so the whole tree is walked; a child left on its
// old layer would not be drawn with the rest of the preview.
void SetLayer(eng::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (eng::Transform* child : t->children()) SetLayer(child, layer);
}

void PlayButtonSound() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
}

// Amounts are kept as text. Text that does not begin with a number, such as an empty one, makes
// stoull throw and is counted as 0.
uint64_t Count(PropType type) {
  try {
    return std::stoull(PlayerData::Instance().GetPropCount(type));
  } catch (const std::exception&) {
    return 0;
  }
}

// Compares text instead of parsing it: an empty count and "0" both mean not owned, and anything
// else means owned.
bool Owns(PropType type, uint32_t id) {
  const std::string count = PlayerData::Instance().PeekPropCount(type, static_cast<int>(id));
  return !count.empty() && count != "0";
}

template <class Tile>
Tile* FirstShown(const std::vector<eng::Ref<Tile>>& tiles) {
  // Bought tiles stay in the lists but hidden, so they are passed over here. activeSelf looks at
  // the tile's own switch, so the answer does not depend on whether its tab is showing.
  for (const auto& ref : tiles)
    if (Tile* tile = ref.get(); tile && tile->gameObject()->activeSelf()) return tile;
  return nullptr;
}

// Names the row by its id, not by its position in the table: id 12 gives "shop.csv row 12".
std::string RowName(const Struct_Shop& row) { return std::string(kShopFile) + " row " + std::to_string(row.id); }

}  // namespace

void ShopView::Awake() {
  Form::Awake();
  // Either kit may be absent from the bar; OnOpen checks both before using them.
  if (eng::GameObject* bar = buttons.get()) {
    adaptKit = bar->GetComponent<Palvo::UIAdaptiveSizeDeltaKit>();
    btnColorKit = bar->GetComponent<ShopViewChangeBtnColor>();
  }
  LocaliseLabels();
  MakeItems();
}

// Goes through the table in order and gives each row for sale a tile. Weapons, diamond packs and
// bundles are clones of a template tile, placed beside it; skins fill the ready-made tiles of
// cloned pages. A row whose template is missing is skipped without stopping the rest.
void ShopView::MakeItems() {
  WeaponItemList.clear();
  SkinItemList.clear();
  DiamondItemList.clear();
  DisCountItemList.clear();
  m_SkinPages.clear();
  auto makePage = [this]() -> eng::GameObject* {
    eng::GameObject* original = SkinPageItem.get();
    if (!original) return nullptr;
    // The copy goes under the template's own parent, so it joins the same list.
    eng::GameObject* page = eng::Instantiate(original, original->transform()->parent());
    page->set_name("SkinPage" + std::to_string(m_SkinPages.size() + 1));
    page->SetActive(true);
    m_SkinPages.emplace_back(page);
    return page;
  };
  std::size_t skins = 0;
  for (std::size_t i = 0; i < Struct_Shop::Count(); ++i) {
    const Struct_Shop* row = Struct_Shop::Row(i);
    switch (static_cast<ShopType>(row->sub_id)) {
      case ShopType::Weapon: {
        // Weapons owned already get no tile at all; those bought later have one, which is then
        // hidden.
        if (Owns(PropType::Weapon, row->config_id) || !WeaponItem) break;
        ShopViewContent_Weapon* tile = eng::Instantiate(WeaponItem.get(), WeaponItem->transform()->parent());
        tile->gameObject()->set_name("Weapon" + std::to_string(row->config_id));
        tile->Init(this, ShopType::Weapon, static_cast<int>(i), row);
        WeaponItemList.emplace_back(tile);
        break;
      }
      case ShopType::Skin: {
        if (Owns(PropType::Skin, row->config_id)) break;
        // Counted after the owned skins are dropped, so the tiles fill up without gaps.
        ++skins;
        // A new page begins with skins 1, 9, 17 and so on. The ninth gives 9 % 8 = 1, which makes
        // the second page, and its slot below is (9 - 1) % 8 = 0, the first tile there.
        if (skins % kSkinsPerPage == 1) makePage();
        eng::GameObject* page = m_SkinPages.empty() ? nullptr : m_SkinPages.back().get();
        const int slot = static_cast<int>((skins - 1) % kSkinsPerPage);
        if (!page || slot >= page->transform()->childCount()) break;
        auto* tile = page->transform()->GetChild(slot)->gameObject()->GetComponent<ShopViewContent_Skin>();
        if (!tile) break;
        // The tile gets both the row and its index in the table; the index counts from 0 and is
        // not the row's id.
        tile->Init(this, ShopType::Skin, static_cast<int>(i), row);
        SkinItemList.emplace_back(tile);
        break;
      }
      case ShopType::Diamond: {
        if (!DiamondItem) break;
        ShopViewContent_Diamond* tile = eng::Instantiate(DiamondItem.get(), DiamondItem->transform()->parent());
        tile->gameObject()->set_name("Diamond" + std::to_string(row->get_count));
        tile->Init(this, ShopType::Diamond, static_cast<int>(i), row);
        DiamondItemList.emplace_back(tile);
        break;
      }
      case ShopType::Discount: {
        if (!DisCountItem) break;
        ShopViewContent_Discount* tile = eng::Instantiate(DisCountItem.get(), DisCountItem->transform()->parent());
        tile->gameObject()->set_name("Discount" + std::to_string(DisCountItemList.size() + 1));
        tile->Init(this, ShopType::Discount, static_cast<int>(i), row);
        DisCountItemList.emplace_back(tile);
        break;
      }
      default:
        eng::Log::Error(RowName(*row) + ": sub_id " + std::to_string(row->sub_id) + " names no shop tab; the row is left out");
        break;
    }
  }
  // The templates are for cloning only and are not for sale, so they are hidden once the loop has
  // finished with them.
  SetShown(WeaponItem, false);
  SetShown(DiamondItem, false);
  SetShown(DisCountItem, false);
  SetShown(SkinPageItem, false);
  // With every skin owned, no page was made in the loop; one is made here so the skin tab is not
  // left bare.
  if (skins == 0) makePage();
  // Done last, when the lists already hold their tiles.
  for (const auto& list : scrollViewList)
    if (eng::GameObject* object = list.get())
      if (auto* clip = object->GetComponent<ScrollViewClipModelKit>()) clip->RegisterChangeShader();
}

// The template's captions are English; the Chinese build shows its own.
void ShopView::LocaliseLabels() {
  // Any other language keeps the captions that are already on the screen.
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Panel/Title", "商店"},
      {"Panel/Tabs/TabWeapon/Label", "武器"},
      {"Panel/Tabs/TabSkin/Label", "皮肤"},
      {"Panel/Tabs/TabDiamond/Label", "钻石"},
      {"Panel/Tabs/TabDiscount/Label", "礼包"},
  };
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = transform()->Find(path);
    // A path that is not found, or has no text on it, is passed over and the other captions are
    // still set.
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

// The lists are laid out first: a scroller that clamps a list whose places
// are not yet worked out would keep it scrolled off its start.
void ShopView::ScrollListsToStart() {
  eng::Canvas::ForceUpdateCanvases();
  for (const auto& ref : scrollViewList) {
    auto* scroll = ref ? ref->GetComponent<eng::ScrollRect>() : nullptr;
    if (!scroll || !scroll->content) continue;
    // Ends any glide left from the last visit, which could otherwise carry the list away from its
    // start again.
    scroll->StopMovement();
    scroll->content->set_anchoredPosition({0.0f, 0.0f});
  }
}

void ShopView::OnOpen() {
  Form::OnOpen();
  ScrollListsToStart();
  TrackOther("11");
  // The form is kept between visits, so the last panel, preview and skin buy button are cleared
  // before the weapon tab picks its first tile.
  Refresh();
  // Opens the first tab without the click sound, since the player pressed no tab; the two kits
  // below then bring the tab bar in line with it.
  OnClickWeapon(false);
  if (adaptKit) adaptKit->ResetButton();
  if (btnColorKit) btnColorKit->OnClick(0);
}

void ShopView::OnClickBack() {
  PlayButtonSound();
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::HomeView, true, {});
}

void ShopView::HideAllScrollView() {
  for (const auto& list : scrollViewList) SetShown(list, false);
}

void ShopView::ShowTab(std::size_t list) {
  HideAllScrollView();
  // An index past the end leaves every list hidden.
  if (list < scrollViewList.size()) SetShown(scrollViewList[list], true);
}

void ShopView::OnClickWeapon(bool isPlayAudio) {
  if (isPlayAudio) PlayButtonSound();
  ShowTab(0);
  SelectWeaponMenu();
}

void ShopView::OnClickSkin() {
  PlayButtonSound();
  ShowTab(1);
  SelectSkinMenu();
}

void ShopView::OnClickCurrency() {
  PlayButtonSound();
  ShowTab(2);
  SelectDiamondMenu();
}

void ShopView::OnClickDiscount() {
  PlayButtonSound();
  ShowTab(3);
  // Unlike the other tabs, this one opens with no tile chosen, so the selection is only cleared.
  Refresh();
}

// Chooses the first weapon still for sale. With none left, Refresh clears the panel and preview of
// the weapon sold last; SelectSkinMenu does the same for skins.
void ShopView::SelectWeaponMenu() {
  if (ShopViewContent_Weapon* tile = FirstShown(WeaponItemList))
    tile->SelectItem();
  else
    Refresh();
}

void ShopView::SelectSkinMenu() {
  if (ShopViewContent_Skin* tile = FirstShown(SkinItemList))
    tile->SelectItem();
  else
    Refresh();
}

void ShopView::SelectDiamondMenu() {
  if (ShopViewContent_Diamond* tile = FirstShown(DiamondItemList)) tile->SelectItem();
}

// Hides the preview but keeps the model, which stays in modelCacheMap and is shown again when its
// item is chosen.
void ShopView::RefreshModel() {
  SetShown(nowModel, false);
  if (eng::Image* picture = centerImg.get(); picture && picture->sprite) picture->gameObject()->SetActive(false);
}

// Puts the screen in the state of nothing chosen. The skin buy button goes too, so it cannot be
// pressed for a skin that is no longer shown; SetSkinBtn brings it back.
void ShopView::Refresh() {
  SetShown(info_weapon, false);
  SetShown(info_skin, false);
  RefreshModel();
  SetShown(skinBuyBtn, false);
  RefreshInfoBtn();
}

void ShopView::RefreshInfoBtn() {
  for (const auto& tile : WeaponItemList)
    if (tile) tile->Refresh();
  for (const auto& tile : SkinItemList)
    if (tile) tile->Refresh();
  for (const auto& tile : DiamondItemList)
    if (tile) tile->Refresh();
  for (const auto& tile : DisCountItemList)
    if (tile) tile->Refresh();
}

void ShopView::RefreshSkin() { SelectSkinMenu(); }

// Updates the currency bar and clears the panels and preview after a payment. Unlike Refresh, it
// touches neither the tiles nor the skin buy button.
void ShopView::RefreshCurrency() {
  if (uICurrency) uICurrency->Refresh();
  SetShown(info_weapon, false);
  SetShown(info_skin, false);
  RefreshModel();
}

void ShopView::OnChooseItem(ShopType type, const Struct_Shop* data, const std::string& perfab_path,
                            ShopViewContent_Skin* skin) {
  // Must come first: it hides what the last choice showed, and everything below switches on only
  // what this item needs.
  Refresh();
  if (!data) return;
  if (type == ShopType::Weapon && info_weapon) {
    info_weapon->gameObject()->SetActive(true);
    info_weapon->Refresh(static_cast<int>(data->config_id));
  }
  if (type == ShopType::Skin && info_skin) {
    info_skin->gameObject()->SetActive(true);
    info_skin->Refresh(static_cast<int>(data->config_id));
  }
  if (type == ShopType::Weapon || type == ShopType::Skin) {
    // One model is kept for each prefab path. Its scale and starting turn are set only when it is
    // first made, and later choices just show it again. A cached reference whose object is gone
    // counts as missing, and the model is loaded anew.
    auto cached = modelCacheMap.find(perfab_path);
    if (cached != modelCacheMap.end() && cached->second) {
      cached->second->SetActive(true);
      nowModel = cached->second;
    } else {
      ResourceMgr* resources = ResourceMgr::Instance();
      eng::GameObject* original =
          resources ? resources->LoadPrefabAsset(perfab_path) : eng::Resources::Load<eng::GameObject>(perfab_path);
      // A missing preview is logged and the item is still for sale.
      if (!original) {
        eng::Log::Error("没有找到预制体" + perfab_path);
      } else {
        eng::Transform* root = type == ShopType::Skin ? modelSkinRoot.get() : modelWeaponRoot.get();
        eng::GameObject* model = eng::Instantiate(original, root);
        eng::Transform* t = model->transform();
        t->set_localScale(glm::vec3(data->center_scale));
        t->set_localPosition({0.0f, 0.0f, kPreviewZ});
        // It starts turned as on its tile (a weapon side on), then spins.
        t->set_localRotation(glm::quat(glm::radians(ReadVector(data->roration))));
        SetLayer(t, GameLayer::Model);
        model->AddComponent<Palvo::RorateKit>();
        modelCacheMap[perfab_path] = model;
        nowModel = model;
      }
    }
  }
  // For packs and bundles perfab_path names a sprite, not a prefab, and the flat picture stands in
  // the place of a model.
  if (type == ShopType::Diamond || type == ShopType::Discount) {
    if (eng::Image* picture = centerImg.get()) {
      ResourceMgr* resources = ResourceMgr::Instance();
      picture->sprite = resources ? resources->GetSprite(perfab_path) : nullptr;
      picture->SetNativeSize();
      picture->gameObject()->SetActive(true);
    }
  }
  if (type == ShopType::Skin && skin) SetSkinBtn(data, skin);
}

// Sets the one skin buy button up for the given skin: price, currency icon, whether it can be
// pressed, and what it buys.
void ShopView::SetSkinBtn(const Struct_Shop* data, ShopViewContent_Skin* skin) {
  eng::Button* button = skinBuyBtn.get();
  if (!button || !data) return;
  if (skinBuyText) skinBuyText->set_text(ConverTool::ToK(std::to_string(data->price)));
  button->gameObject()->SetActive(true);
  ResourceMgr* resources = ResourceMgr::Instance();
  auto icon = [&](const char* sprite) {
    if (skinBuyImage && resources) skinBuyImage->sprite = resources->GetSprite(sprite);
  };
  switch (static_cast<ShopCurrency>(data->currency_type)) {
    case ShopCurrency::Diamond:
      icon("Shop_an_02");
      // A balance equal to the price is enough: at a price of 500 the button works with 500
      // diamonds and is off with 499.
      button->interactable = Count(PropType::Diamond) >= data->price;
      break;
    case ShopCurrency::Gold:
      icon("HomeView_gold");
      button->interactable = Count(PropType::Gold) >= data->price;
      break;
    // Only diamond packs go to the store; a skin priced in money is not for sale.
    case ShopCurrency::Money: button->interactable = false; break;
    default: break;
  }
  // The button is shared by all skins, so the handler of the skin chosen before must go; otherwise
  // one press would buy both.
  button->onClick.RemoveAllListeners();
  // Held as a reference, so a press after the tile is gone does nothing.
  eng::Ref<ShopViewContent_Skin> tile(skin);
  m_SkinBuyListener = button->onClick.AddListener([this, tile] {
    if (ShopViewContent_Skin* chosen = tile.get()) BuySkin(chosen);
  });
}

// The currency is settled before the price is looked at, so a row priced in real money is refused
// here even at a price of 0.
bool ShopView::Charge(const Struct_Shop& row) {
  PropType currency;
  switch (static_cast<ShopCurrency>(row.currency_type)) {
    case ShopCurrency::Gold: currency = PropType::Gold; break;
    case ShopCurrency::Diamond: currency = PropType::Diamond; break;
    default:
      eng::Log::Error(RowName(row) + ": currency_type " + std::to_string(row.currency_type) +
                      " cannot be paid at the counter; nothing is sold");
      return false;
  }
  // A free row in gold or diamonds succeeds without touching the profile.
  if (row.price == 0) return true;
  // Spending is adding a negative amount: a price of 300 is passed as "-300".
  return PlayerData::Instance().AddPropCount(currency, "-" + std::to_string(row.price));
}

// The common end of every purchase, adverts included. Callers save the profile first, so whoever
// hears the notification finds the new amounts already in place.
void ShopView::Paid() {
  ++m_Purchases;
  NotificationMgr::Instance().PostNotification(Notifications::RefreshGold);
}

void ShopView::BuyWeapon(ShopViewContent_Weapon* tile) {
  const Struct_Shop* row = tile ? tile->data : nullptr;
  // A sold tile is hidden, so a second press on it stops here and is not charged again.
  if (!row || !tile->gameObject()->activeSelf()) return;
  const auto prop = static_cast<PropType>(row->prop_id);
  // Bought already (in a bundle): the tile goes, nothing more is taken.
  if (Owns(prop, row->config_id)) {
    tile->gameObject()->SetActive(false);
    OnClickWeapon(true);
    return;
  }
  // The price is taken before the weapon is given, and a refusal leaves both the profile and the
  // tile as they were.
  if (!Charge(*row)) return;
  PlayerData& profile = PlayerData::Instance();
  profile.AddPropCount(prop, "1", static_cast<int>(row->config_id));
  profile.SaveData();
  // Hidden before OnClickWeapon below, which chooses the first tile still shown; otherwise the
  // weapon just sold could be chosen again.
  tile->gameObject()->SetActive(false);
  RefreshCurrency();
  OnClickWeapon(true);
  Paid();
}

// One advert at a time: a press while one is awaited is ignored, so m_AdvertTile keeps pointing at
// the weapon the advert was asked for.
void ShopView::AskWeaponAdvert(ShopViewContent_Weapon* tile) {
  if (m_WaitingAdvert || !tile || !tile->data) return;
  m_WaitingAdvert = true;
  m_AdvertTile = tile;
  TrackOther("15");
  // If no advert can be asked for, the failure is reported at once; without that the waiting flag
  // would stay set and block every later request.
  if (!AskRewardAdvert(this, &ShopView::OnWeaponAdvertResult)) OnWeaponAdvertResult(RewardAdsResult::FAIL);
}

void ShopView::OnWeaponAdvertResult(RewardAdsResult result) {
  // Cleared for any result, success or not, so the next advert can be asked for.
  m_WaitingAdvert = false;
  TrackOther("12");
  ShopViewContent_Weapon* tile = m_AdvertTile.get();
  m_AdvertTile = nullptr;
  if (result != RewardAdsResult::SUCCESS) return;
  TrackOther("13");
  const Struct_Shop* row = tile ? tile->data : nullptr;
  if (!row) return;
  const auto prop = static_cast<PropType>(row->prop_id);
  PlayerData& profile = PlayerData::Instance();
  // The weapon may have been bought while the advert was awaited. It is then not added or counted
  // again, but its tile is still hidden.
  if (!Owns(prop, row->config_id)) {
    profile.AddPropCount(prop, "1", static_cast<int>(row->config_id));
    profile.SaveData();
    Paid();
  }
  tile->gameObject()->SetActive(false);
  RefreshCurrency();
  OnClickWeapon(true);
}

void ShopView::BuySkin(ShopViewContent_Skin* tile) {
  const Struct_Shop* row = tile ? tile->data : nullptr;
  if (!row || !tile->gameObject()->activeSelf()) return;
  const auto prop = static_cast<PropType>(row->prop_id);
  PlayerData& profile = PlayerData::Instance();
  // A skin owned already is neither charged nor added again; only the screen is brought up to
  // date.
  if (!Owns(prop, row->config_id)) {
    if (!Charge(*row)) return;
    profile.AddPropCount(prop, "1", static_cast<int>(row->config_id));
    profile.SaveData();
    Paid();
  }
  RefreshCurrency();
  // Hidden before OnClickSkin, so that the next skin still for sale is chosen.
  tile->gameObject()->SetActive(false);
  OnClickSkin();
  if (eng::GameObject* original = wenhaoItem.get()) {
    eng::Transform* at = tile->transform();
    eng::GameObject* placeholder = eng::Instantiate(original, at->parent());
    // Placed right after the hidden tile, so among the shown children it takes that tile's place.
    // With the tile at index 3 it goes to 4, and the later ones move up by one. The slots
    // MakeItems counted are not affected, as they are used only while the tiles are built.
    placeholder->transform()->SetSiblingIndex(at->GetSiblingIndex() + 1);
    placeholder->SetActive(true);
  }
}

// The prefix followed by 700 gives 700, and any other ending than the three listed gives 0.
// BuyDiamonds builds the product name from the row's get_count, so a new pack sold for money needs
// its amount listed here as well, or its answer pays nothing.
uint64_t ShopView::DiamondsOfProduct(const std::string& productId) {
  for (const char* pack : {"300", "700", "1200"})
    if (productId == std::string(kProductPrefix) + pack) return std::stoull(pack);
  return 0;
}

// Packs priced in gold or diamonds are settled on the spot; those priced in real money are only
// asked for here, and OnPayResult pays them.
void ShopView::BuyDiamonds(ShopViewContent_Diamond* tile) {
  const Struct_Shop* row = tile ? tile->data : nullptr;
  if (!row) return;
  if (static_cast<ShopCurrency>(row->currency_type) != ShopCurrency::Money) {
    // A pack priced in gold or diamonds is paid at the counter and still
    // brings its diamonds.
    if (!Charge(*row)) return;
    PlayerData& profile = PlayerData::Instance();
    profile.AddPropCount(PropType::Diamond, std::to_string(row->get_count));
    profile.SaveData();
    RefreshCurrency();
    Paid();
    return;
  }
  // One store purchase at a time: the bridge keeps a single answer handler,
  // so a second request would take the first one's answer away.
  if (purchasePending()) return;
  // Set before the store is asked, so that even an immediate answer finds a purchase waiting.
  m_PendingProduct = std::string(kProductPrefix) + std::to_string(row->get_count);
  // Remembers where the diamonds will fly from: the buy button, or the tile if it has none.
  m_PendingFrom = tile->buyBtn ? tile->buyBtn->transform() : tile->transform();
  RefreshCurrency();
  VelkPlugin* plugin = GameBridge();
  if (!plugin) {
    // Without a bridge no answer would ever come; reporting a failure clears the pending product,
    // so the shop does not stay blocked.
    OnPayResult(IAPResult::FAIL, "1");
    return;
  }
  // The answer may come long after the request, so the handler holds a reference and does nothing
  // if the shop is gone by then.
  eng::Ref<ShopView> self(this);
  plugin->DoPay(m_PendingProduct, [self](IAPResult result, const std::string& productId) {
    if (ShopView* live = self.get()) live->OnPayResult(result, productId);
  });
}

void ShopView::OnPayResult(IAPResult result, const std::string& productId) {
  if (!purchasePending()) {
    eng::Log::Warning("shop: a store answer for \"" + productId + "\" came with no purchase waiting; nothing is paid");
    return;
  }
  // The wait ends before the result is looked at. A failed or unknown purchase thus leaves the
  // shop free for the next one, and a second answer stops at the check above.
  const std::string asked = std::exchange(m_PendingProduct, std::string());
  if (result != IAPResult::SUCCESS) return;
  // The amount follows the product named in the answer; the one asked for is used only in the log.
  const uint64_t diamonds = DiamondsOfProduct(productId);
  if (diamonds == 0) {
    eng::Log::Error("shop: the store sold \"" + productId + "\" for the request \"" + asked +
                    "\"; the shop sells no such pack, so nothing is paid");
    return;
  }
  PlayerData& profile = PlayerData::Instance();
  profile.AddPropCount(PropType::Diamond, std::to_string(diamonds));
  profile.SaveData();
  // The answer may come after the player has left the shop: paid all the
  // same, with the fly-in only while the shop shows.
  if (gameObject()->activeInHierarchy()) {
    if (MainFormLayer* main = MainFormLayer::Instance()) {
      // If the button it was bought with is gone, the diamonds fly from the shop itself.
      eng::Transform* from = m_PendingFrom ? m_PendingFrom.get() : transform();
      main->GetRewardUIEffect(static_cast<int>(PropType::Diamond), from->position(), diamondTrs.get(), {});
    }
    RefreshCurrency();
  }
  Paid();
}

void ShopView::BuyDiscount(ShopViewContent_Discount* tile) {
  const Struct_Shop* row = tile ? tile->data : nullptr;
  if (!row || !Charge(*row)) return;
  PlayerData& profile = PlayerData::Instance();
  std::stringstream entries(row->discount);
  std::string entry;
  // The bundle is a list such as "2_7_1;4_0_50": the first entry adds 1 of item 7 of type 2, the
  // second adds 50 of item 0 of type 4. Empty entries, as between two semicolons, are skipped.
  while (std::getline(entries, entry, ';')) {
    if (entry.empty()) continue;
    std::stringstream cells(entry);
    std::string cell;
    std::vector<long long> numbers;
    while (std::getline(cells, cell, '_')) {
      try {
        std::size_t used = 0;
        numbers.push_back(std::stoll(cell, &used));
        // stoll stops quietly at the first character that is no digit, so "3x" would read as 3.
        // Comparing the length read with the cell's length catches that, and the whole entry is
        // dropped.
        if (used != cell.size()) numbers.clear();
      } catch (const std::exception&) {
        numbers.clear();
      }
      if (numbers.empty()) break;
    }
    // Catches entries with too few or too many cells as well as unreadable ones, which arrive here
    // with no numbers at all. The other entries are still given.
    if (numbers.size() != 3) {
      eng::Log::Error(RowName(*row) + ": discount entry \"" + entry + "\" is not type_sub_count; it is left out");
      continue;
    }
    profile.AddPropCount(static_cast<PropType>(numbers[0]), std::to_string(numbers[2]), static_cast<int>(numbers[1]));
  }
  // Saved once, after all entries, so the price and everything the bundle brought are written
  // together.
  profile.SaveData();
  RefreshCurrency();
  Paid();
  // Weapons the bundle brought are no longer for sale.
  for (const auto& ref : WeaponItemList)
    if (ShopViewContent_Weapon* weapon = ref.get(); weapon && weapon->data)
      if (Owns(static_cast<PropType>(weapon->data->prop_id), weapon->data->config_id)) weapon->gameObject()->SetActive(false);
}

// Keeps the preview camera matched to the interface camera every frame, so that models line up
// with the screen even if that camera moves or changes its size. Until an interface camera is
// found, the preview camera is left as it is.
void ShopView::LateUpdate() {
  eng::Camera* camera = modelCamera.get();
  if (!camera) return;
  // The camera the screen's canvas is drawn with; it lives for the run and
  // is looked for again only if it went.
  if (!m_InterfaceCamera) {
    auto* canvas = gameObject()->GetComponentInParent<eng::Canvas>();
    eng::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    m_InterfaceCamera = root ? root->eventCamera() : nullptr;
  }
  eng::Camera* ui = m_InterfaceCamera.get();
  if (!ui) return;
  eng::Transform* from = ui->transform();
  eng::Transform* to = camera->transform();
  to->set_rotation(from->rotation());
  to->set_position(from->position());
  camera->orthographic = true;
  camera->orthographicSize = ui->orthographicSize;
  // The near plane lies behind the camera, which an orthographic view allows, so a model is drawn
  // whichever side of the camera it stands on.
  camera->nearClipPlane = -kPreviewDepth;
  camera->farClipPlane = kPreviewDepth;
  // One above the interface camera, so the preview is drawn after the screen and lies on top of
  // it.
  camera->depth = ui->depth + 1.0f;
}

}  // namespace qb
