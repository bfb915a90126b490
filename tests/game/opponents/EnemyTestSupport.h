#pragma once

#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAct.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/EnemyStats.h"
#include "game/opponents/RagdollMgr.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/TaskName.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qb::test {

// One "EnemyDead" as the listeners see it.
struct DeathPost {
  eng::Transform* who = nullptr;
  bool headShot = false;
};

// An enemy as a template makes it: a root with its attack, ragdoll and
// Enemy, a body and a head limb (kinematic triggers until it dies), a glow,
// an animator and a health bar; the soldier standing at the origin. The
// engine steps 1/60 s a frame; the bus's posts of interest are recorded.
class EnemyFixture : public GameFixture {
 protected:
  EnemyFixture() : GameFixture(std::filesystem::path(QB_TEST_DIR) / "fixtures") {}

  void SetUp() override {
    GameFixture::SetUp();
    eng::Random::InitState(11);
    Struct_Enemylevel::Clear();
    ParseTableText<Struct_Enemylevel>("0#100#2#40#\n1#150#2#40#\n");
    TimeScaleMgr::SetTimeScaleNormal();
    EnemyStats::Get().Reset();
    soldier = eng::GameObject::Create("Player");
    soldier->AddComponent<PlayerStatusInfo>();
    GameMgr::Instance()->player = soldier->AddComponent<PlayerController>();
    GameMgr::Instance()->enemyCount = 0;
    NotificationMgr& bus = NotificationMgr::Instance();
    bus.RegisterNotification(Notifications::EnemyDead, NotificationDelegate(this, "dead", [this](NotificationArgs* a) {
      deaths.push_back({a->Param<eng::Transform*>(0), a->Param<bool>(1)});
    }));
    bus.RegisterNotification(Notifications::FinishTask, NotificationDelegate(this, "task", [this](NotificationArgs* a) {
      tasks[static_cast<int>(a->Param<TaskName>(0))] += a->Param<int64_t>(1);
    }));
    bus.RegisterNotification(Notifications::ThrowGrenade,
                             NotificationDelegate(this, "grenade", [this](NotificationArgs*) { ++grenadesPosted; }));
  }
  void TearDown() override {
    NotificationMgr& bus = NotificationMgr::Instance();
    for (const char* name : {"dead", "task", "grenade"}) bus.UnRegisterNotification(NotificationDelegate(this, name, {}));
    Enemy::updateKillEffect = nullptr;
    TimeScaleMgr::SetTimeScaleNormal();
    GameFixture::TearDown();
  }

  eng::Rigidbody* Limb(eng::GameObject* root, const std::string& name, const std::string& tag, glm::vec3 at) {
    eng::GameObject* limb = eng::GameObject::Create(name);
    limb->transform()->SetParent(root->transform(), false);
    limb->transform()->set_localPosition(at);
    limb->set_tag(tag);
    limb->AddComponent<eng::BoxCollider>()->set_size({0.4f, 0.4f, 0.4f});
    return limb->AddComponent<eng::Rigidbody>();
  }

  // The health bar a template gives `owner` (on `root`): a hud holding a
  // bar sprite, wired into the enemy.
  void AddHealthBar(Enemy& owner) {
    hud = eng::GameObject::Create("BloodHud");
    hud->transform()->SetParent(root->transform(), false);
    eng::GameObject* barObject = eng::GameObject::Create("Bar");
    barObject->transform()->SetParent(hud->transform(), false);
    barObject->transform()->set_localScale({2.0f, 0.25f, 1.0f});
    bar = root->AddComponent<BloodControl3D>();
    bar->spriteRenderer = barObject->AddComponent<eng::SpriteRenderer>();
    owner.InitBloodCtrl(hud, bar);
  }

  // The soldier with 100 health in a level under way: the game starts
  // paused on its home screen.
  PlayerStatusInfo* SoldierInALevel() {
    PlayerStatusInfo* soldierStatus = soldier->GetComponent<PlayerStatusInfo>();
    soldierStatus->debug = true;
    soldierStatus->playerMaxHp = 100;
    soldierStatus->InitPlayerInfo();
    engine.RunFrame();
    GameMgr::Instance()->set_IsGamePause(false);
    return soldierStatus;
  }

  // The enemy at `at`, its level's health (row `level`), firing switched off
  // so that only the part under test acts.
  Enemy* MakeEnemy(glm::vec3 at = {0, 0, 10}, int level = 0) {
    root = eng::GameObject::Create("Enemy");
    root->transform()->set_position(at);
    body = Limb(root, "Body", "EnemyBody", {0, 1, 0});
    head = Limb(root, "Head", "EnemyHead", {0, 1.7f, 0});
    glow = eng::GameObject::Create("Glow")->AddComponent<eng::ParticleSystem>();
    glow->transform()->SetParent(root->transform(), false);
    animator = eng::GameObject::Create("Model")->AddComponent<eng::Animator>();
    animator->transform()->SetParent(root->transform(), false);
    attack = root->AddComponent<EnemyAttack>();
    attack->allowEnemyFire = false;
    attack->set_enabled(false);
    ragdoll = root->AddComponent<RagdollMgr>();
    enemy = root->AddComponent<Enemy>();
    AddHealthBar(*enemy);
    enemy->GenerateEnemyLevel(level);
    ++GameMgr::Instance()->enemyCount;
    return enemy;
  }

  void RunSeconds(float gameSeconds) {
    const double end = eng::Time::time() + gameSeconds;
    while (eng::Time::time() < end - 1e-6) engine.RunFrame();
  }
  int Task(TaskName name) const {
    auto it = tasks.find(static_cast<int>(name));
    return it == tasks.end() ? 0 : static_cast<int>(it->second);
  }

  eng::GameObject* soldier = nullptr;
  eng::GameObject* root = nullptr;
  eng::GameObject* hud = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::Rigidbody* head = nullptr;
  eng::ParticleSystem* glow = nullptr;
  eng::Animator* animator = nullptr;
  EnemyAttack* attack = nullptr;
  RagdollMgr* ragdoll = nullptr;
  Enemy* enemy = nullptr;
  BloodControl3D* bar = nullptr;
  std::vector<DeathPost> deaths;
  std::map<int, int64_t> tasks;
  int grenadesPosted = 0;
};

}  // namespace qb::test
