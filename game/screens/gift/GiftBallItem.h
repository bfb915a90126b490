#pragma once

#include "game/bridge/BridgeTypes.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class GameObject;
class SkeletonGraphic;
class TrackEntry;
}  // namespace eng

namespace qb {

struct Struct_BalloonGift;

// One balloon of the gift screen's field. It floats until tapped (or, after
// the free one, bought with a rewarded advert), pops, then shows the prize
// it paid: gold, diamonds or a weapon, drawn from the won level's balloon
// row. Made by GiftBallGroup from its template each time the field opens and
// destroyed with the next field.
class GiftBallItem : public eng::Component {
 public:
  // Diamonds paid instead of a second weapon in one gift screen.
  static constexpr int kSecondWeaponDiamonds = 20;

  bool selected = false;
  eng::Ref<eng::Button> btn_ADGet;
  eng::Ref<eng::Button> btn_GiftBall;
  eng::Ref<eng::GameObject> gift_Diamond;
  eng::Ref<eng::GameObject> gift_Gold;
  eng::Ref<eng::GameObject> gift_Weapon;
  eng::Ref<eng::SkeletonGraphic> balloonAnim;
  std::string balloonName;
  std::string balloonBoomName;
  eng::Ref<eng::GameObject> weaponModel;

  // A pop still playing when the screen goes pays at once: leaving must not
  // lose a prize the player chose (or watched an advert for).
  void OnDisable() override;

  // `numb` is the look's suffix, "01" to "03".
  void InitItemInfo(const std::string& numb);
  void OnClickGiftBall();
  void OnClickADGet();
  void LockBtn();
  void UnlockBtn();
  void ShowADBtn();
  void Complete(eng::TrackEntry& trackEntry);
  void GetGift();
  // The "," list of a balloon row's column; an empty column offers nothing.
  static void SelectGift(const std::string& gift, std::vector<std::string>& value);
  // Shows the weapon the draw `result` chose (an index over the gold, then
  // diamond, then weapon entries) on the weapon display; returns its id, or
  // -1 when the weapons table has no such weapon.
  int LoadWaponModel(const std::vector<std::string>& gold, const std::vector<std::string>& diamond,
                     const std::vector<std::string>& weapon, int result);

  // An advert for this balloon is on screen: its button waits for it.
  bool AdvertPending() const { return advertPending_; }

 private:
  void Pop();
  void OnAdvertResult(RewardAdsResult result);
  void ShowPrize(const eng::Ref<eng::GameObject>& display, const std::string& caption);

  bool advertPending_ = false;
  // Popped and its prize not yet paid.
  bool popping_ = false;
};

}  // namespace qb
