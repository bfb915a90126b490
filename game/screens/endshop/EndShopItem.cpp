/*
 * Fills one shop card and carries out its purchase or advert claim. The two InitItem overloads
 * switch the card between a weapon and a diamond pack, and both end in RefreshObjShow, which
 * starts a new offer. A purchase is settled within BuyEvent. A claim is split: AdEvent notes the
 * offer and asks for the advert, and OnAdvertResult pays from those notes, because the card may
 * hold another offer by then. Both record the sale in EndShopTally and disable their button.
 */
#include "game/screens/endshop/EndShopItem.h"
#include "game/screens/endshop/EndShopTally.h"

#include "game/bridge/ADMgr.h"
#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Layers.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace qb {
namespace {

constexpr int kDiamondFlyIn = 2;
constexpr const char* kPurchaseSucceeded = "purchase succeeded";

void SetShown(eng::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(const eng::Ref<eng::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (text) text->set_text(value);
}

// Goes down through the children, since setting an object's layer does not rely on the rest of the
// tree following. `t` must not be null.
void SetLayer(eng::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (eng::Transform* child : t->children()) SetLayer(child, layer);
}

// stoll throws on empty text, on text that is not a number and on one too large; such a count is
// taken as 0, which is too little for any price above zero.
std::int64_t Diamonds() {
  const std::string count = PlayerData::Instance().GetPropCount(PropType::Diamond);
  try {
    return std::stoll(count);
  } catch (...) {
    return 0;
  }
}

void ShowTip(const char* tip) {
  if (TipsFormLayer* tips = TipsFormLayer::Instance()) tips->ShowTips(tip);
}

void PostCurrencyChanged() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.PostNotification(Notifications::RefreshShopDiamond);
  bus.PostNotification(Notifications::RefreshGold);
}

}  // namespace

void EndShopItem::Awake() {
  if (buyBtn) Keep(buyBtn->onClick.AddListener([this] { BuyEvent(); }));
  if (adBtn) Keep(adBtn->onClick.AddListener([this] { AdEvent(); }));
}

void EndShopItem::InitItem(const Struct_Shop& data) {
  // Keeps a pointer to the row and not a copy, so the row has to stay in place as long as the card
  // offers it.
  itemData = &data;
  weaponId = static_cast<int>(data.config_id);
  // A count of zero makes AdEvent return, so a weapon card cannot be claimed for an advert.
  diamondNum = 0;
  SetText(itemName, data.name);
  SetText(priceText, std::to_string(data.price));
  PlaceModel(data);
  RefreshObjShow(true);
}

void EndShopItem::InitItem(int num) {
  // Without a row BuyEvent returns, so a diamond card cannot be bought. The last weapon model is
  // only hidden, and PlaceModel removes it at the next weapon offer.
  itemData = nullptr;
  weaponId = -1;
  diamondNum = num;
  SetText(itemName, "Diamond");
  SetText(countText, "x" + std::to_string(num));
  RefreshObjShow(false);
}

void EndShopItem::RefreshObjShow(bool isWeapon) {
  // Marks a new offer, so that an advert asked for under the old number is recognised as late.
  ++opening_;
  SetShown(weaponModel.get(), isWeapon);
  SetShown(buyBtn, isWeapon);
  SetShown(icon.get(), !isWeapon);
  SetShown(adBtn, !isWeapon);
  // A sale or claim disables its button, so a new offer has to open both again.
  if (buyBtn) buyBtn->interactable = true;
  if (adBtn) adBtn->interactable = true;
}

void EndShopItem::PlaceModel(const Struct_Shop& data) {
  // The old model goes first and the reference is cleared, so a failed load leaves an empty stand
  // and not the previous weapon.
  if (weaponModel) eng::Destroy(weaponModel.get());
  weaponModel = nullptr;
  if (!modelPos) return;
  const std::string path = std::string(Paths::WeaponPath) + data.model_path;
  ResourceMgr* resources = ResourceMgr::Instance();
  eng::GameObject* original = resources ? resources->LoadPrefabAsset(path) : eng::Resources::Load<eng::GameObject>(path);
  if (!original) {
    eng::Log::Error("没有找到预制体" + path);
    return;
  }
  eng::GameObject* model = eng::Instantiate(original, modelPos.get());
  if (!model) return;
  model->transform()->set_localScale(glm::vec3(data.scale));
  // Every part, not only the first renderer: the models are made of several.
  SetLayer(model->transform(), GameLayer::Model);
  weaponModel = model;
  // The stand sizes the model for its class, as the weapon table sizes the
  // turntables: a pistol shows as long as a rocket launcher.
  const Struct_Weapons* weapon = Struct_Weapons::Row(data.config_id);
  // The stand's scale multiplies the model's own. A warehouse_scale of 200 gives 200 × 0.55 = 110;
  // a weapon without a row or with no positive size gives 1.
  const float fit = weapon && weapon->warehouse_scale > 0 ? weapon->warehouse_scale * kStandFit : 1.0f;
  modelPos->set_localScale(glm::vec3(fit));
}

void EndShopItem::BuyEvent() {
  if (!itemData || (buyBtn && !buyBtn->interactable)) return;
  const std::uint32_t price = itemData->price;
  if (Diamonds() < static_cast<std::int64_t>(price)) {
    if (TipsFormLayer* tips = TipsFormLayer::Instance()) tips->NotEnoughMoney(static_cast<int>(PropType::Diamond));
    return;
  }
  PlayerData& profile = PlayerData::Instance();
  // The price goes in as a negative amount, such as "-250". If the profile refuses it, the method
  // ends before the weapon is handed over.
  if (!profile.AddPropCount(PropType::Diamond, "-" + std::to_string(price))) return;
  profile.AddPropCount(PropType::Weapon, "1", static_cast<int>(itemData->config_id));
  profile.SaveData();
  EndShopTally& tally = EndShopTally::Get();
  tally.weaponsBought.push_back(static_cast<int>(itemData->config_id));
  tally.diamondsSpent += price;
  // This is also the lock on a second purchase: the first test above turns taps away until the
  // next offer.
  if (buyBtn) buyBtn->interactable = false;
  ShowTip(kPurchaseSucceeded);
  PostCurrencyChanged();
}

void EndShopItem::AdEvent() {
  // One advert at a time: a second tap while the first is on screen would
  // pay the pack twice.
  if (diamondNum <= 0 || advertPending_ || (adBtn && !adBtn->interactable)) return;
  TrackOther("27");
  // The notes are written before the request, so an answer that arrives during the call finds them
  // ready. If no advert could be asked for, the flag is taken back and the card can be tapped
  // again.
  advertPending_ = true;
  advertDiamonds_ = diamondNum;
  advertOpening_ = opening_;
  if (!AskRewardAdvert(this, &EndShopItem::OnAdvertResult)) advertPending_ = false;
}

void EndShopItem::OnAdvertResult(RewardAdsResult result) {
  // An answer without an open request is ignored, so one request pays at most once. The flag is
  // cleared before the result is read, which lets the player try again after a failed advert.
  if (!advertPending_) return;
  advertPending_ = false;
  TrackOther("28");
  if (result != RewardAdsResult::SUCCESS) return;
  if (ADMgr* ads = ADMgr::Instance()) ads->StartCDCount(ADType::Interstitial);
  PlayerData& profile = PlayerData::Instance();
  profile.AddPropCount(PropType::Diamond, std::to_string(advertDiamonds_));
  profile.SaveData();
  ++EndShopTally::Get().packs;
  EndShopTally::Get().packDiamonds += advertDiamonds_;
  TrackOther("29");
  // An answer that comes after the shop has been left and opened again pays
  // the pack it was for and leaves the new card alone.
  if (advertOpening_ != opening_) {
    PostCurrencyChanged();
    return;
  }
  if (MainFormLayer* main = MainFormLayer::Instance()) {
    const glm::vec3 from = adBtn ? adBtn->transform()->position() : transform()->position();
    main->GetRewardUIEffect(kDiamondFlyIn, from, currency.get(),
                            [] { NotificationMgr::Instance().PostNotification(Notifications::RefreshGold); });
  }
  // Closes the claim for this offer; RefreshObjShow opens it again for the next one.
  if (adBtn) adBtn->interactable = false;
  ShowTip(kPurchaseSucceeded);
  PostCurrencyChanged();
}

}  // namespace qb
