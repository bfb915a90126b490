#pragma once

#include "engine/core/Component.h"
#include "game/opponents/Enemy.h"

#include <vector>

namespace qb {

namespace Palvo {
class AutoMoveComponent;
}

// One shooting unit of the third boss: an enemy with health of its own and
// a fixed damage per shot, turning to face the soldier. It dies like any
// enemy; its group's check sees it go.
class Boss3 : public Enemy {
 public:
  float m_Blood = 100;
  int m_Atk = 10;

  Boss3() { showDeadBodyTime = 3; }

  void Start() override;
  void Update() override;
};

// On a group's object under the third boss's win check. The group's units
// are its children and are removed a few seconds after they die; once at
// most one child is left (the vehicle or turret they manned) the group is
// cleared. Checked every `freq` seconds of game time.
class Boss3SingleDieCheck : public eng::Component {
 public:
  eng::Ref<Palvo::AutoMoveComponent> autoMoveComponent;
  float freq = 1;
  float _freq = 0;

  bool isDie() const { return isDie_; }
  void set_isDie(bool dead) { isDie_ = dead; }

  void Start() override;
  void Update() override;

 private:
  bool isDie_ = false;
};

// The third boss's fight: one child per group, each with its die check.
// Every `freq` seconds it looks whether every group is cleared; then the
// level is won one second later.
class Boss3WinCheck : public eng::Component {
 public:
  std::vector<eng::Ref<Boss3SingleDieCheck>> boss3SingleDieChecks;
  float freq = 1;
  float _freq = 0;
  bool isWin = false;

  static constexpr float kWinDelay = 1.0f;

  void Start() override;
  void Update() override;

  void SendGameWinMsg();
  bool winPosted() const { return winPosted_; }

 private:
  bool winPosted_ = false;
};

}  // namespace qb
