#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAttack.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/PlayerWeapon.h"

#include "tests/support/FightStandIns.h"
#include "tests/support/HeadlessRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qb {
namespace {

// Keeps the soldier's side of a busy fight going: a bullet every frame,
// one at an enemy's head and the next at nothing, so about a hundred fly.
class Trigger : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> heads;

  void Update() override {
    PlayerController* player = GameMgr::Instance() ? GameMgr::Instance()->player.get() : nullptr;
    PlayerAttack* attack = player ? player->my_Attack.get() : nullptr;
    PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
    if (!weapon) return;
    if (++shot_ % 2 == 0 && !heads.empty()) {
      eng::Transform* head = heads[static_cast<std::size_t>(shot_ / 2) % heads.size()].get();
      if (head) weapon->InstantiateBullet(head->position(), glm::vec3(0, 0, -1), head, false);
    } else {
      weapon->InstantiateBullet(glm::vec3(0.0f), glm::vec3(0.0f), nullptr, false);
    }
  }

 private:
  int shot_ = 0;
};

// The busy fight of the fight benchmark, drawn: level 1's first stop with
// thirty more enemies awake in front of the soldier and firing at him, and
// his bullets in the air, on a 1280x720 picture drawn offscreen. The
// frame's draw calls, as the summary reports them, stay within a phone's
// budget of 200.
TEST(BusyFightDrawn, ThirtyEnemiesAndTheSoldiersBulletsTakeAtMost200DrawCalls) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 14, 1, "busydrawn");
  o.headless = false;
  o.windowWidth = 1280;
  o.windowHeight = 720;
  if (const char* folder = std::getenv("QB_PICTURES"); folder && *folder)
    o.screenshot = (std::filesystem::path(folder) / "busy-fight-drawn.png").string();
  NotificationMgr& bus = NotificationMgr::Instance();
  int enemies = 0;
  bool placed = false;
  bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(&o, "busy", [&](NotificationArgs*) {
    if (placed) return;
    placed = true;
    PlayerController* player = GameMgr::Instance()->player.get();
    if (!player) return;
    if (PlayerStatusInfo* status = player->GetComponent<PlayerStatusInfo>())
      status->playerMaxHp = status->playerCurrentHP = 1e9f;
    // The stand-ins' arc faces the origin down +z; carried onto the soldier.
    eng::Transform* soldier = player->transform();
    Trigger* trigger = eng::GameObject::Create("Trigger")->AddComponent<Trigger>();
    for (Enemy* enemy : test::MakeEnemyArc(30)) {
      eng::Transform* t = enemy->transform();
      t->set_position(soldier->position() + soldier->rotation() * t->position());
      t->LookAt(soldier->position());
      enemy->enemyHealth = enemy->enemyMaxHealth = 1e9f;
      if (enemy->enemyHead) trigger->heads.emplace_back(enemy->enemyHead.get());
      ++enemies;
    }
  }));
  nlohmann::json summary;
  {
    GameRunner runner(o);
    EXPECT_EQ(runner.Run(), 0);
    summary = nlohmann::json::parse(runner.SummaryLine());
  }
  bus.UnRegisterNotification(NotificationDelegate(&o, "busy", {}));
  std::filesystem::remove_all(o.dataDir);

  ASSERT_EQ(enemies, 30);
  const nlohmann::json& render = summary["render"];
  std::cout << "busy fight drawn: " << render.dump() << " fight " << summary["fight"].dump() << " enemies "
            << summary["enemies"].dump() << "\n";
  EXPECT_GT(summary["fight"]["bulletsInFlight"].get<int>(), 20);
  EXPECT_GT(summary["enemies"]["shotsFired"].get<int>(), 30);
  EXPECT_GT(render["drawCalls"].get<int>(), 30) << "the fight was drawn";
  EXPECT_LE(render["drawCalls"].get<int>(), 200);
}

}  // namespace
}  // namespace qb
