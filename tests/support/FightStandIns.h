#pragma once

#include "game/config/Tables.h"
#include "game/core/events/Paths.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAttack.h"
#include "game/player/PlayerController.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Stand-ins for a fight without a level, shared by the enemy and fight tests
// and benchmarks: the parts of the soldier that enemy fire aims at, and a
// crowd of the shipped enemies facing him.
namespace qb::test {

// The body collider "Playerbody" tagged "Player" and the four miss targets
// around the soldier, as the level scene gives him; returns the body.
inline eng::GameObject* AddPlayerBodyAndMissTargets(eng::GameObject* soldier, PlayerController* controller) {
  eng::GameObject* body = eng::GameObject::Create("Playerbody", soldier->transform());
  body->set_tag("Player");
  auto* box = body->AddComponent<eng::BoxCollider>();
  box->set_size({0.6f, 1.5f, 0.4f});
  box->set_center({0, 0.78f, 0});
  const glm::vec3 misses[] = {{-1.2f, 1.7f, 0.6f}, {1.2f, 1.5f, 0.6f}, {-0.8f, 2.4f, 0.2f}, {0.9f, 0.6f, 0.4f}};
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* miss = eng::GameObject::Create("RandomTarget" + std::to_string(i), soldier->transform());
    miss->transform()->set_localPosition(misses[i]);
    controller->randomTargets.emplace_back(miss->transform());
  }
  return body;
}

// `count` enemies of the first enemy kinds of the table, in an arc 15 to 30
// units in front of the origin, facing it, each on an enemy weapon of the
// table and one of the three lowest enemy levels. No actions: like the
// spawner's standing enemies, they only look for the soldier and fire.
inline std::vector<Enemy*> MakeEnemyArc(int count) {
  std::vector<eng::GameObject*> kinds;
  for (std::size_t i = 0; i < Struct_Enemy::Count() && kinds.size() < 4; ++i)
    if (eng::GameObject* t =
            eng::Resources::Load<eng::GameObject>(std::string(Paths::EnemyPath) + Struct_Enemy::Row(i)->res_name))
      kinds.push_back(t);
  const int weapons = static_cast<int>(std::max<std::size_t>(1, Struct_EnemyWeapons::Count()));
  std::vector<Enemy*> enemies;
  for (int i = 0; i < count && !kinds.empty(); ++i) {
    const float angle = count > 1 ? -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    const float range = 15.0f + static_cast<float>(i % 4) * 5.0f;
    const glm::vec3 at{range * std::sin(angle), 0, range * std::cos(angle)};
    eng::GameObject* enemy =
        eng::Instantiate(kinds[static_cast<std::size_t>(i) % kinds.size()], at, glm::quat(1, 0, 0, 0));
    enemy->transform()->LookAt({0, 0, 0});
    if (auto* attack = enemy->GetComponent<EnemyAttack>()) {
      attack->weaponID = i % weapons;
      attack->look = true;
    }
    if (auto* e = enemy->GetComponent<Enemy>()) {
      e->GenerateEnemyLevel(i % 3);
      enemies.push_back(e);
    }
  }
  return enemies;
}

}  // namespace qb::test
