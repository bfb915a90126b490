/*
 * Shared string constants for tag names, so code that tests a tag need not spell the text itself.
 * The texts do not share one style of capitals: prizesTarget and grenade start in lower case, the
 * others with a capital.
 */
#pragma once

namespace qb {

// Collider tags that rays and bullets compare against.
struct Tags {
  static constexpr const char* untagged = "Untagged";
  static constexpr const char* enemy = "Enemy";
  static constexpr const char* player = "Player";
  static constexpr const char* enemyHead = "EnemyHead";
  static constexpr const char* enemyBody = "EnemyBody";
  static constexpr const char* playerBullet = "PlayerBullet";
  static constexpr const char* enemyBulley = "EnemyBullet";
  static constexpr const char* exploder = "Exploder";
  static constexpr const char* hostage = "Hostage";
  static constexpr const char* prizesTarget = "prizesTarget";
  static constexpr const char* grenade = "grenade";
  static constexpr const char* Supply = "Supply";
};

}  // namespace qb
