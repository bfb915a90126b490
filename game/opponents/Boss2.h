#pragma once

#include "game/opponents/Enemy.h"

#include <vector>

namespace qb {

class BloodControl3D;
namespace Palvo {
class AutoMoveComponent;
}

// The dog boss: walks its waypoints and shoots, and every `thorwFreq`
// seconds lets a boss dog loose at each of its dog points. The level is
// won only when the boss and every dog it let loose are dead or gone, and
// the soldier still lives. Lives in its boss piece for the level.
class Boss2 : public Enemy {
 public:
  float m_Blood = 100;
  eng::Ref<Palvo::AutoMoveComponent> autoMoveComponent;
  float thorwFreq = 10;
  float _thorwFreq = 0;
  std::vector<eng::Ref<eng::Transform>> dogPoints;
  std::vector<eng::Ref<eng::GameObject>> dogs;
  bool isDie = false;
  bool isWin = false;

  void Start() override;
  void Update() override;

  void EnemyGetHit(float damage, eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool isHeadShoot) override;
  void Die(bool isHeadShoot, EnemyType type) override;
  // The body's removal waits for the win: the check that ends the fight
  // runs on the boss, and its dogs may outlive it.
  void EnemyDestory() override;

  void ReleaseDogs();
  void WinCheck();

  // Packs made ready when the boss wakes, so letting them loose in the
  // fight loads and builds nothing; later packs are made as they go.
  static constexpr int kPacksMadeAhead = 3;

 private:
  eng::GameObject* TakeDog(const eng::Transform& at);

  bool removeWhenWon_ = false;
  const eng::GameObject* dogOriginal_ = nullptr;
  // Dogs made ahead, waiting inactive until their pack is let loose.
  std::vector<eng::Ref<eng::GameObject>> kennel_;
};

}  // namespace qb
