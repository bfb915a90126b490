#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace qb {

enum class BoxMoveType { YOYO = 0, REST = 1 };

// The base of the supply boxes ("Prefabs/Supplies/" + MoneyBox or
// MedicBox), made by the spawner as a child of its point with the point's
// movement kind: a YOYO box bobs up and down, a REST box stands still. A
// player bullet opens it once: the box and its glow vanish and the box's
// own effect follows. Lives with its spawn point.
class Supply : public eng::Component {
 public:
  BoxMoveType moveType = BoxMoveType::YOYO;
  eng::Ref<eng::GameObject> bodyLight;
  eng::Ref<eng::GameObject> body;
  eng::Tween movement;

  // How high a bobbing box rises and the seconds it takes.
  static constexpr float kBobHeight = 0.3f;
  static constexpr float kBobSeconds = 1.0f;

  // What a player bullet calls; a box already opened ignores it.
  virtual void GetShot();
  virtual void HitEffect() {}
  void Start() override;

  bool opened() const { return opened_; }

 private:
  bool opened_ = false;
};

// Heals the soldier to full ("GetMedicBox") and goes at once.
class MedicBox : public Supply {
 public:
  void HitEffect() override;
};

// Pays its gold and diamonds straight into the profile when shot (they are
// not part of the win screen's total), sprays them and goes 1.1 s later.
// The spawner gives the amounts from the spawn point.
class MoneyBox : public Supply {
 public:
  eng::Ref<eng::ParticleSystem> gold;
  eng::Ref<eng::ParticleSystem> diamond;
  int goldReward = 0;
  int diamondReward = 0;

  static constexpr float kRemoveDelay = 1.1f;

  void Awake() override;
  void HitEffect() override;
  void SetReward(int goldAmount, int diamondAmount) {
    goldReward = goldAmount;
    diamondReward = diamondAmount;
  }
  void BoxDestroy();
};

}  // namespace qb
