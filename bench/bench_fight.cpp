// A busy fight, both sides. BM_BusyFight is one frame of 30 enemies (the
// shipped templates) awake around the soldier and firing at him, grenades
// in the air, the soldier's M249 keeping about 100 of his bullets in
// flight: half at the enemies' heads (hits resolved by tag), half at nothing
// (retired after their lifetime), and the game screen's HUD open over it
// all (health, magazine, enemy count, level targets). The targets: a median of at most 0.25 ms
// and a p99 of at most 1 ms per frame (counter p99_ms), and no heap
// allocation in a steady frame (counter allocs_per_frame).
// BM_SoldierFiring is the soldier's side alone in the same scene: the
// enemies hold their fire and his bullets go to a wall and past it, so its
// allocs_per_frame is the weapon side's own.
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/config/WeaponUpData.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/Forms.h"
#include "game/core/events/Paths.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/Grenade.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/PlayerWeapon.h"
#include "game/profile/PlayerData.h"

#include "tests/game/core/ui/FormTestSupport.h"
#include "tests/support/FightStandIns.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(QB_SOURCE_DIR) / "assets";
constexpr int kEnemies = 30;
constexpr int kGrenades = 4;
constexpr int kM249 = 9;
constexpr float kToughness = 1e9f;  // nobody dies during the benchmark

struct BusyFight {
  eng::Engine engine;
  qb::test::FormStage stage;
  std::filesystem::path folder;
  qb::PlayerStatusInfo* status = nullptr;
  qb::PlayerAttack* attack = nullptr;
  qb::PlayerWeapon* weapon = nullptr;
  std::vector<eng::Transform*> aims;  // enemy heads
  eng::Transform* soloWall = nullptr;
  int next = 0;

  BusyFight() {
    qb::RegisterAllComponents();
    // The boot scene's UI: the canvas and the screen layers the HUD opens on.
    stage.Build(kAssets.string());
    stage.main->RegisterForm(qb::Forms::GameView, "GUI_US/GameView");
    qb::LoadTablesFromFolder(kAssets / "CSV_US");
    qb::WeaponUpData::Instance().ResolveTable();
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-bench-fight-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    qb::PlayerData::Instance() = qb::PlayerData();
    qb::PlayerData::Instance().SetDataFolder(folder.string());
    qb::PlayerData::Instance().Init(qb::PlayerData::kSaveFile);
    qb::PlayerData::Instance().my_GameData.NowLevel = 1;
    qb::PlayerData::Instance().my_GameData.NowWeaponId = kM249;
    eng::Random::InitState(5);
    qb::PoolManager::Instance();
    MakeSoldier();
    MakeEnemies();
  }
  ~BusyFight() {
    qb::PlayerData::Instance() = qb::PlayerData();
    std::filesystem::remove_all(folder);
  }

  void MakeSoldier() {
    eng::GameObject* soldier = eng::GameObject::Create("Player");
    soldier->set_tag("Player");
    status = soldier->AddComponent<qb::PlayerStatusInfo>();
    attack = soldier->AddComponent<qb::PlayerAttack>();
    eng::GameObject* eye = eng::GameObject::Create("Eye", soldier->transform());
    eye->transform()->set_localPosition({0, 1.6f, 0});
    eng::GameObject* camera = eng::GameObject::Create("Main Camera", eye->transform());
    camera->set_tag("MainCamera");
    eng::Camera* lens = camera->AddComponent<eng::Camera>();
    camera->AddComponent<qb::CameraShake>();
    eng::Transform* holder = eng::GameObject::Create("WeaponPos", camera->transform())->transform();
    attack->weaponPos = holder;
    qb::PlayerController* controller = soldier->AddComponent<qb::PlayerController>();
    controller->playerCamera = lens;
    controller->weaponPos = holder;
    qb::GameMgr::Instance()->player = controller;
    qb::PlayerController::Instance();
    qb::test::AddPlayerBodyAndMissTargets(soldier, controller);
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    wall->AddComponent<eng::BoxCollider>()->set_size({80, 20, 1});
    wall->transform()->set_position({0, 5, -12});
  }

  void MakeEnemies() {
    for (qb::Enemy* e : qb::test::MakeEnemyArc(kEnemies)) {
      e->enemyHealth = e->enemyMaxHealth = kToughness;
      if (e->enemyHead) aims.push_back(e->enemyHead.get());
    }
  }


  // Grenades lobbed slowly enough to stay in the air for the whole run.
  void ThrowGrenades() {
    eng::GameObject* grenade = eng::Resources::Load<eng::GameObject>(std::string(qb::Paths::EnemyPath) + "shoulei_01");
    if (!grenade) return;
    for (int i = 0; i < kGrenades; ++i) {
      eng::GameObject* thrown = eng::Instantiate(grenade, {-6.0f + 4.0f * i, 2, 20}, glm::quat(1, 0, 0, 0));
      if (auto* g = thrown->GetComponent<qb::Grenade>()) {
        g->InitGrenadeData();
        g->ThrowToPlayer(100000);
      }
    }
  }

  // One trigger pull of the frame: a bullet at the next enemy (or, for the
  // soldier's side alone, at the wall before them), or at nothing.
  void Fire(bool atEnemy) {
    if (!weapon) return;
    if (atEnemy && soloWall) {
      weapon->InstantiateBullet(soloWall->position(), glm::vec3(0, 0, -1), soloWall, false);
    } else if (atEnemy && !aims.empty()) {
      eng::Transform* target = aims[static_cast<std::size_t>(next++) % aims.size()];
      weapon->InstantiateBullet(target->position(), glm::vec3(0, 0, -1), target, false);
    } else {
      weapon->InstantiateBullet(glm::vec3(0.0f), glm::vec3(0.0f), nullptr, false);
    }
  }
};

void RunFight(benchmark::State& state, bool soldierOnly) {
  eng::LogCapture quiet;
  BusyFight fight;
  if (soldierOnly) {
    for (qb::EnemyAttack* gun : eng::FindObjectsOfType<qb::EnemyAttack>()) gun->allowEnemyFire = false;
    eng::GameObject* wall = eng::GameObject::Create("Target wall");
    wall->AddComponent<eng::BoxCollider>()->set_size({40, 10, 0.5f});
    wall->transform()->set_position({0, 2, 10});
    fight.soloWall = wall->transform();
  }
  fight.engine.RunFrame();
  // As the level start does once the glide has ended.
  if (!fight.stage.main->PushForm(qb::Forms::GameView, true, {})) state.SkipWithError("the game screen did not open");
  qb::GameMgr::Instance()->set_IsGamePause(false);
  fight.status->playerMaxHp = fight.status->playerCurrentHP = kToughness;
  fight.weapon = fight.attack->curPlayerWeapon.get();
  if (!soldierOnly) fight.ThrowGrenades();
  // Through every aim delay and enough shots that every pool and list has
  // its size.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    fight.Fire(frame % 2 == 0);
    fight.engine.RunFrame();
  }
  std::vector<double> times;
  times.reserve(1 << 20);
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    const long long before = static_cast<long long>(eng::HeapCount::Allocations());
    const auto start = std::chrono::steady_clock::now();
    fight.Fire(frames % 2 == 0);
    fight.engine.RunFrame();
    const auto end = std::chrono::steady_clock::now();
    allocations += static_cast<long long>(eng::HeapCount::Allocations()) - before;
    if (times.size() < times.capacity()) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    ++frames;
  }
  std::sort(times.begin(), times.end());
  state.counters["p99_ms"] = times.empty() ? 0.0 : times[std::min(times.size() - 1, times.size() * 99 / 100)];
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  int flying = 0;
  for (const qb::PlayerBullet* shot : eng::FindObjectsOfType<qb::PlayerBullet>()) flying += shot->Flying() ? 1 : 0;
  state.counters["player_bullets_in_flight"] = flying;
  state.counters["grenades_in_air"] = static_cast<double>(eng::FindObjectsOfType<qb::Grenade>().size());
}
void BM_BusyFight(benchmark::State& state) { RunFight(state, false); }
void BM_SoldierFiring(benchmark::State& state) { RunFight(state, true); }
BENCHMARK(BM_BusyFight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SoldierFiring)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
