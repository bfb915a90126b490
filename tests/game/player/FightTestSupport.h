/*
 * Provides the base fixture for fight tests: it assembles a soldier with his camera and weapon
 * holder, and drives him without touch input. A test first calls Arm, which loads the weapon and
 * lifts the pause, then points with AimAt and fires through Hold or Release, which change flags in
 * the soldier's playerState. Effects that need time come about as the test runs frames. Outcomes
 * are read back from the counts, values and banners that callbacks installed in SetUp collect.
 */
#pragma once

#include "game/config/Tables.h"
#include "game/config/WeaponUpData.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/StateTool.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/SpawnMgr.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/RagdollMgr.h"
#include "game/player/BulletCamera.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerAttackStats.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/PlayerWeapon.h"
#include "tests/support/GameFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qb::test {

// Rows of the shipped weapon table the fight tests load.
constexpr int kGlock = 0;  // b_count 2, fireSpeed 0.18, 12 rounds
constexpr int kM249 = 9;   // continuous, fireSpeed 0.07
constexpr int kRpg = 10;   // one rocket a release, 1 round

// The soldier of a fight on the shipped content and tables: his state word,
// weapon side and skills, a first-person camera with its shake and the
// weapon holder beneath it, at the origin looking along +z. Enemies and
// barrels are made by the test where it needs them. The bus's posts of
// interest are counted.
class FightFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WeaponUpData::Instance().ResolveTable();
    // The time scale and the fight counters are global, so values from an earlier test would
    // otherwise carry over into this one.
    TimeScaleMgr::SetTimeScaleNormal();
    FightStats::Get().Reset();
    game = GameMgr::Instance();
    game->set_IsHome(true);
    // MakeEnemy adds one for each enemy, so the count has to start from zero.
    game->enemyCount = 0;
    PoolManager::Instance();
    soldier = eng::GameObject::Create("Player");
    status = soldier->AddComponent<PlayerStatusInfo>();
    attack = soldier->AddComponent<PlayerAttack>();
    skill = soldier->AddComponent<PlayerSkill>();
    eng::GameObject* head = eng::GameObject::Create("Eye", soldier->transform());
    // The camera and the weapon holder have no offset of their own, so both start at (0, 1.6, 0)
    // while the soldier's root is at the origin.
    head->transform()->set_localPosition({0, 1.6f, 0});
    eng::GameObject* eye = eng::GameObject::Create("Main Camera", head->transform());
    eye->set_tag("MainCamera");
    camera = eye->AddComponent<eng::Camera>();
    shake = eye->AddComponent<CameraShake>();
    weaponPos = eng::GameObject::Create("WeaponPos", eye->transform())->transform();
    // The attack and the controller each keep a weapon holder; both must get this same transform.
    attack->weaponPos = weaponPos;
    player = soldier->AddComponent<PlayerController>();
    player->playerCamera = camera;
    player->weaponPos = weaponPos;
    game->player = player;
    // Each delegate gets its own name, because the bus tells delegates apart by owner and name.
    for (const char* name : {Notifications::NoEnemiesLeft, Notifications::GetWeaponFire, Notifications::SetMagazine,
                             Notifications::WeaponLoaded, Notifications::Start_Skill_LockAndKill,
                             Notifications::End_Skill_LockAndKill, Notifications::EnemyDead})
      NotificationMgr::Instance().RegisterNotification(
          name, NotificationDelegate(this, std::string("fight ") + name,
                                     [this, name](NotificationArgs* args) {
                                       ++posted[name];
                                       // Only the first parameter is kept, read as a float. A post
                                       // without parameters raises the count but leaves the last
                                       // value as it was.
                                       if (args && args->ParamCount() > 0) lastFloat[name] = args->Param<float>(0);
                                     }));
    // This hook is static and captures the fixture, so TearDown has to clear it before the fixture
    // goes.
    Enemy::updateKillEffect = [this](int type, int count) { banners.push_back({type, count}); };
  }

  void TearDown() override {
    Enemy::updateKillEffect = nullptr;
    TimeScaleMgr::SetTimeScaleNormal();
    GameFixture::TearDown();
  }

  // Loads a weapon as the profile's own and lets the soldier settle a frame.
  PlayerWeapon* Arm(int weaponId) {
    // InitPlayerAttack is given -1 and not the id, so the profile must already name the weapon
    // when it runs.
    PlayerData::Instance().my_GameData.NowWeaponId = weaponId;
    attack->InitPlayerAttack(-1);
    player->SwitchView(true);
    engine.RunFrame();
    // The soldier's first frame opens the home screen, which pauses the game.
    game->set_IsGamePause(false);
    return attack->curPlayerWeapon.get();
  }

  // What the aim does each frame and on a release.
  void AimAt(eng::Transform* target) {
    // Without a target the aim is straight ahead along +z and the point is the zero vector. With
    // the holder at (0, 1.6, 0), a target at (3, 1.6, 4) gives the direction (0.6, 0, 0.8). A
    // target must not sit exactly on the holder, as a zero vector can't be normalized.
    const glm::vec3 point = target ? target->position() : glm::vec3(0.0f);
    attack->atkDir = target ? glm::normalize(point - weaponPos->position()) : glm::vec3(0, 0, 1);
    attack->GetAtkData(point, glm::vec3(0, 0, -1), target);
  }
  void Release() {
    // Posted before the flag is added, so handlers still see the state without ADD_COUNT_ATTACK.
    NotificationMgr::Instance().PostNotification(Notifications::AddShootCount);
    StateTool::AddState(status->playerState, PlayerState::ADD_COUNT_ATTACK);
  }
  void Hold(bool down) {
    // The flag stays set until Hold(false), so the trigger remains down over as many frames as the
    // test runs.
    if (down) StateTool::AddState(status->playerState, PlayerState::KEEP_ATTACK);
    else StateTool::RemoveState(status->playerState, PlayerState::KEEP_ATTACK);
  }
  bool Has(int flag) const { return StateTool::CompareState(status->playerState, flag); }

  void RunRealSeconds(double seconds) {
    // Measured on the real clock, so slow motion doesn't stretch the wait. The small tolerance
    // absorbs rounding: five steps of 0.02 s may add up to a hair under 0.1 s, which would
    // otherwise cost a sixth frame.
    const double end = eng::Time::realtimeSinceStartup() + seconds;
    while (eng::Time::realtimeSinceStartup() < end - 1e-6) engine.RunFrame();
  }
  template <class Pred>
  bool RunUntil(Pred done, int frames) {
    // The condition is tested before each frame and once more after the last. If it already holds,
    // no frame runs; with frames = 3, one that comes true in the third frame still counts.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.RunFrame();
    }
    return done();
  }

  // An enemy as its template makes it: a root with a body and a head limb
  // (kinematic rigid bodies on the "Enemy" layer), standing at `at`.
  Enemy* MakeEnemy(glm::vec3 at, int level = 0) {
    eng::GameObject* root = eng::GameObject::Create("Enemy");
    root->transform()->set_position(at);
    // The body box spans heights 0.4 to 1.6 and the head box 1.65 to 1.95, so they don't overlap
    // and a hit belongs to one or the other.
    Limb(root, "Body", "EnemyBody", {0, 1, 0}, {0.6f, 1.2f, 0.4f});
    eng::Transform* head = Limb(root, "Head", "EnemyHead", {0, 1.8f, 0}, {0.3f, 0.3f, 0.3f});
    eng::GameObject* model = eng::GameObject::Create("Model", root->transform());
    model->AddComponent<eng::Animator>();
    EnemyAttack* gun = root->AddComponent<EnemyAttack>();
    // The gun is silenced twice, by its flag and by disabling the component; a test that wants
    // return fire must undo both.
    gun->allowEnemyFire = false;
    gun->set_enabled(false);
    root->AddComponent<RagdollMgr>();
    Enemy* enemy = root->AddComponent<Enemy>();
    enemy->enemyHead = head;
    eng::GameObject* hud = eng::GameObject::Create("BloodHud", root->transform());
    eng::GameObject* bar = eng::GameObject::Create("Bar", hud->transform());
    BloodControl3D* blood = root->AddComponent<BloodControl3D>();
    blood->spriteRenderer = bar->AddComponent<eng::SpriteRenderer>();
    enemy->InitBloodCtrl(hud, blood);
    enemy->GenerateEnemyLevel(level);
    // Enemies made here are counted by hand; two calls after SetUp leave the count at 2.
    ++game->enemyCount;
    return enemy;
  }

  // The position is relative to the root: for an enemy at (0, 0, 10) the head ends up at (0, 1.8,
  // 10). Being kinematic, the limb isn't pulled away by gravity.
  eng::Transform* Limb(eng::GameObject* root, const std::string& name, const std::string& tag, glm::vec3 at,
                       glm::vec3 size) {
    eng::GameObject* limb = eng::GameObject::Create(name, root->transform());
    limb->transform()->set_localPosition(at);
    limb->set_tag(tag);
    limb->set_layer(eng::LayerMask::NameToLayer("Enemy"));
    limb->AddComponent<eng::BoxCollider>()->set_size(size);
    limb->AddComponent<eng::Rigidbody>()->set_isKinematic(true);
    return limb->transform();
  }

  // Gives 0 for a name that was never posted, and also for one missing from the list registered in
  // SetUp, however often it is posted.
  int Posted(const char* name) const {
    auto it = posted.find(name);
    return it == posted.end() ? 0 : it->second;
  }

  // One call of the kill effect hook, stored in the order the calls came.
  struct Banner {
    int type = 0, count = 0;
  };

  // These pointers are borrowed from the scene and the game manager; the fixture deletes none of
  // them.
  GameMgr* game = nullptr;
  eng::GameObject* soldier = nullptr;
  PlayerStatusInfo* status = nullptr;
  PlayerAttack* attack = nullptr;
  PlayerSkill* skill = nullptr;
  PlayerController* player = nullptr;
  eng::Camera* camera = nullptr;
  CameraShake* shake = nullptr;
  eng::Transform* weaponPos = nullptr;
  std::map<std::string, int> posted;
  std::map<std::string, float> lastFloat;
  std::vector<Banner> banners;
};

}  // namespace qb::test
