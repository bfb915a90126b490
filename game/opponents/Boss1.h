#pragma once

#include "game/opponents/Enemy.h"

#include <vector>

namespace qb {

class BloodControl3D;
namespace Palvo {
class AutoMoveComponent;
}

// What the bosses share: health of their own (m_Blood, never the enemy
// level table's), the bar that flashes and shrinks with each hit, the walk
// along their waypoints, and always facing the soldier.
struct BossBody {
  // Finds the bar and the mover, sets health to `blood`, shows the bar and
  // starts the run.
  static void Wake(Enemy& boss, float blood, eng::Ref<Palvo::AutoMoveComponent>& mover);
  // The hit's cost on health and bar, the kill through ShootDead, the cry
  // and the hit report; returns whether the boss still lives.
  static bool TakeHit(Enemy& boss, float damage, float blood, eng::Rigidbody* hitRig, glm::vec3 hitDir,
                      float hitPower, bool headShot);
  // Turns the boss about the vertical to face the soldier.
  static void FaceSoldier(Enemy& boss);
  // The soldier alive and the level still running (not paused, not ended).
  static bool FightOn(const Enemy& boss);
};

// The grenade boss (template under "Prefabs/Enemy/Boss/"): walks its
// waypoints, shoots, and answers a hit with a volley of one or two grenades
// unless a volley is under way (one volley per `interval`). Its death
// clears every grenade it threw, and wins the level once. Its grenades
// never outlive the fight: they go when the level is lost or left too.
class Boss1 : public Enemy {
 public:
  std::vector<eng::Ref<eng::GameObject>> grenadeList;
  float m_Blood = 100;
  eng::Ref<Palvo::AutoMoveComponent> autoMoveComponent;
  eng::Ref<eng::GameObject> grenade;
  float flyTime = 5;
  float thorwFreq = 1;
  bool isThorwing = false;
  float interval = 5;

  static constexpr int kGrenadeCopies = 4;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void EnemyGetHit(float damage, eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool isHeadShoot) override;
  void Die(bool isHeadShoot, EnemyType type) override;
  void StopEnemyAction(NotificationArgs* args) override;

  // A volley of one or two grenades, ignored while one is under way.
  void ThrowVolley();
  void ThrowOneGrenade();
  void CloseThorwing();

 private:
  void ClearGrenades();
};

}  // namespace qb
