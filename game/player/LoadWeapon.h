#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

class NotificationArgs;

// Puts the chosen display weapon (GameMgr.modelWeaponID) in a body's hands,
// again on every ChangeWeaponModel. On the third-person body.
class LoadWeapon : public eng::Component {
 public:
  eng::Ref<eng::Transform> weaponPos;
  std::string originalShader;
  std::string mat;
  eng::Ref<eng::GameObject> curWeapon;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void InsWeapon(NotificationArgs* = nullptr);
};

}  // namespace qb
