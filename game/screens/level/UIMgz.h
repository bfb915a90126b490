#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

class NotificationArgs;

// The magazine on the game screen: one cartridge icon per round, hidden as
// shots are fired and shown again one by one over a reload. Part of the game
// screen; listens only while active.
class UIMgz : public eng::Component {
 public:
  eng::Ref<eng::GameObject> img_Bullet;
  eng::Ref<eng::Transform> gridGroup_Mgz1;
  eng::Ref<eng::Transform> gridGroup_Mgz2;
  std::int32_t maxCount = 0;
  std::int32_t curIndex = 0;
  std::vector<eng::Ref<eng::GameObject>> Mgz;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void InitMgz(std::int32_t size);
  void GetWeaponFire();
  void ChangeMgz(float reloadTime);
  // Icons shown now.
  int ShownCount() const;

 private:
  void ClearMgz();
  void OnInitMgz(NotificationArgs* args);
  void OnWeaponFire(NotificationArgs*);
  void OnSetMagazine(NotificationArgs* args);

  // A reload brings the icons back one by one on the real-time clock (as the
  // game's timers run); kept here so a reload in a fight allocates nothing.
  bool reloading_ = false;
  double reloadStart_ = 0;
  float reloadTime_ = 0;
  int reloadShown_ = 0;
};

}  // namespace qb
