#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <array>

namespace eng {
class GameObject;
}  // namespace eng

namespace qb {

class NotificationArgs;

// A grenade lobbed at the soldier: made by the throwing enemy from
// "shoulei_01", it spins along a curved path to his position and blasts
// there, unless his bullet shoots it down first (then it blasts harmlessly
// in the air). It removes itself 1 s after either, or at once when the
// level is won or lost: a grenade handed out by the pools goes back to
// them (and starts afresh the next time it is switched on), any other is
// destroyed.
class Grenade : public eng::Component {
 public:
  glm::vec3 rotateAgl{0.0f};  // spin, degrees per 0.1 s about the local axes
  std::array<glm::vec3, 3> pathPoints{};
  eng::Ref<eng::GameObject> eff_Boom;
  eng::Ref<eng::GameObject> eff_bodyLight;
  eng::Ref<eng::GameObject> body;
  bool rotate = false;
  bool getshoot = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Random orientation and spin, and the path to the player.
  void InitGrenadeData();
  void ThrowToPlayer(float flyTime);
  // Shot down by the player's bullet: blasts without harm.
  void GetShoot();
  void MyDestroy(NotificationArgs* args);

  bool Landed() const { return landed_; }
  // Marks the grenade as a copy of `asset` from PoolManager::SpawnEffect.
  void TakenFromPool(const eng::GameObject* asset);

 private:
  void Land();
  void Blast();
  void Remove();

  bool landed_ = false;
  bool ended_ = false;
  double removeAt_ = -1;  // game time of the removal after a blast
  eng::Ref<eng::GameObject> poolAsset_;
};

}  // namespace qb
