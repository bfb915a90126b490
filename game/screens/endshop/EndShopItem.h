#pragma once

#include "game/bridge/BridgeTypes.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace qb {

struct Struct_Shop;

// One of the end shop's three cards: either a weapon the player does not
// own, turning on its stand and sold for diamonds, or a pack of diamonds
// claimed for a rewarded advert. The end shop fills it at every opening;
// each card can be bought or claimed once per opening. Lives in the end
// shop's template for the whole run.
class EndShopItem : public eng::Component {
 public:
  // The longest side of a weapon model on its stand, in interface units,
  // as a share of the turntable size the weapon table gives its class.
  static constexpr float kStandFit = 0.55f;

  eng::Ref<eng::Text> itemName;
  eng::Ref<eng::Button> adBtn;
  eng::Ref<eng::Button> buyBtn;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> countText;
  eng::Ref<eng::Transform> modelPos;
  eng::Ref<eng::GameObject> icon;
  eng::Ref<eng::Transform> currency;
  const Struct_Shop* itemData = nullptr;
  int diamondNum = 0;
  int weaponId = -1;
  eng::Ref<eng::GameObject> weaponModel;

  // Binds the card's buy and advert buttons.
  void Awake() override;

  // A weapon offer from its shop row.
  void InitItem(const Struct_Shop& data);
  // A diamond offer of `num` diamonds.
  void InitItem(int num);
  void RefreshObjShow(bool isWeapon);
  void BuyEvent();
  void AdEvent();

  // An advert for this card's diamonds was asked for and has not answered.
  bool AdvertPending() const { return advertPending_; }

 private:
  void OnAdvertResult(RewardAdsResult result);
  void PlaceModel(const Struct_Shop& data);

  // Counts the offers this card has shown, so an advert's answer knows
  // whether its offer is still the one on the card.
  int opening_ = 0;
  bool advertPending_ = false;
  int advertDiamonds_ = 0;
  int advertOpening_ = 0;
};

}  // namespace qb
