#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace qb {

// The weapon-unlock offer: when the win screen's unlock bar reaches 100 the
// level row's weapon is shown turning, for a rewarded advert. Taken, it
// gives the weapon (equipped at once) or, to a player who owns it already,
// half its shop price in diamonds, and goes straight on to the next level
// once the win screen beneath has paid the level's takings (or, when that
// screen is already on its way out, just closes and leaves the level to it).
// Declined, it closes over the win screen. Cached for the run; each opening
// shows the current level's weapon.
class WeaponUnlockView : public Form {
 public:
  eng::Ref<eng::Text> text_weaponName;
  eng::Ref<eng::Text> text_Price;
  eng::Ref<eng::GameObject> icon_gold;
  eng::Ref<eng::GameObject> icon_diamond;
  eng::Ref<eng::GameObject> weaponModel;
  eng::Ref<eng::Transform> weaponPos;
  // Degrees the turntable turns each frame.
  float turnSpeed = 1.0f;
  // Draws the model over the screen's pictures with the interface camera's view.
  eng::Ref<eng::Camera> modelCamera;

  static inline int weaponID = 0;
  static inline bool isWeapon = false;
  static inline int weaponPay = 0;

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;
  void Update() override;
  void LateUpdate() override;

  void OnClickADGet();
  void OnClickNext();

 private:
  void OnAdvertResult(RewardAdsResult result);
  void ShowWeapon();

  bool m_WaitingAdvert = false;
  // The advert paid out and the next level is loading: nothing more to take.
  bool m_Taken = false;
  eng::Ref<eng::Camera> m_InterfaceCamera;
};

}  // namespace qb
