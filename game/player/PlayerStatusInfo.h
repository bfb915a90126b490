#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

class NotificationArgs;

// The soldier's health, armour, state word, the switch that stops his
// per-frame actions, and the prize rewards of the level. Lives on the soldier
// for the level; enemy bullets, grenades and dog bites hurt him through
// PlayerGetHit. Alive -> hits -> dead (revive screen asked for) -> revived
// with 3 s of real-time grace -> alive again, or dead -> the level is lost.
class PlayerStatusInfo : public eng::Component {
 public:
  float playerCurrentHP = 0;
  // Keep the maximum health set on the scene object instead of the skin's.
  bool debug = false;
  float playerMaxHp = 0;
  int playerState = 0;
  bool playerAlive = true;
  bool isStopAction = false;
  std::uint32_t reward_Gold = 0;
  std::uint32_t reward_Diamond = 0;
  int reward_Treasure = 0;
  // Whole hits the armour still takes (3 after the armour offer).
  int armorNum = 0;
  // Invulnerable after a revive, from backAliveTime (real time) for 3 s.
  bool backAlive = false;
  float backAliveTime = 0;

  static constexpr float kBackAliveGrace = 3.0f;
  static constexpr float kDevelopmentHit = 50.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Each enable starts the soldier standing, alive and at full health.
  void InitPlayerInfo();
  // Damage from any source. Ignored during the revive grace and while dead;
  // armour takes a whole hit; health at 0 is one death.
  void PlayerGetHit(float damage);
  // The level is lost to the soldier's death: PlayerDead, the revive screen.
  void PlayerDeath();
  // After the revive screen's advert: full health and the grace begins.
  void PlayerBackAlive();
  void GetMedicBox();
  // Name/amount pairs separated by commas ("Gold,100,Diamond,2").
  void GetReward(std::string_view text);

  // Deaths since the level scene was loaded (the program summary's count).
  int deaths() const { return m_Deaths; }
  // Deaths undone by the revive screen since the level scene was loaded.
  int revives() const { return m_Revives; }

 private:
  void OnLevelEnd(NotificationArgs*);
  void OnStartLockAndKill(NotificationArgs*);
  void OnEndLockAndKill(NotificationArgs*);
  void OnGetReward(NotificationArgs*);
  void OnGetTreasure(NotificationArgs*);
  void OnPlayerBackAlive(NotificationArgs*);
  void OnGetMedicBox(NotificationArgs*);
  void PostHealth(float fraction);

  int m_Deaths = 0;
  int m_Revives = 0;
};

}  // namespace qb
