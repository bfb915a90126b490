#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/Timer.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyStats.h"
#include "game/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <limits>
#include <string>

namespace qb {
namespace {

// Pictures of the first fight stop of two levels, drawn offscreen at
// 1280x720 on the fixed step so the same frame shows the same moment: the
// enemies risen and leaning out, their tracers coming at the camera, and,
// two seconds into the stop, the nearest enemy in view shot dead into his
// ragdoll.
// The pictures land in the folder QB_PICTURES names, to be looked at; the
// test checks that they were drawn with the fight on, and without the
// folder it is skipped (it draws for half a minute a level).
class FirstFightPictures : public ::testing::TestWithParam<int> {
 protected:
  static constexpr float kKillAfter = 2.0f;

  static std::filesystem::path Folder() {
    const char* set = std::getenv("QB_PICTURES");
    return set && *set ? std::filesystem::path(set) : std::filesystem::path();
  }

  static void KillNearestEnemy() {
    // The level's soldier, as the game keeps him.
    PlayerController* soldier = GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
    if (!soldier) return;
    const glm::vec3 at = soldier->transform()->position();
    Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    eng::Camera* camera = eng::Camera::main();
    for (Enemy* enemy : eng::FindObjectsOfType<Enemy>()) {
      if (!enemy->enemyAlive) continue;
      // Only one the picture shows.
      const glm::vec3 seen = camera ? camera->WorldToViewportPoint(enemy->transform()->position()) : glm::vec3(0.5f, 0.5f, 1);
      if (seen.z <= 0 || seen.x <= 0.05f || seen.x >= 0.95f || seen.y <= 0.05f || seen.y >= 0.95f) continue;
      const glm::vec3 d = enemy->transform()->position() - at;
      if (glm::dot(d, d) < best) {
        best = glm::dot(d, d);
        nearest = enemy;
      }
    }
    if (nearest) nearest->EnemyGetHit(1e6f, nullptr, nearest->transform()->position() - at, 5.0f, false);
  }

  nlohmann::json Picture(int level, int frame, const std::filesystem::path& file) {
    ProgramOptions o = test::HeadlessRunOptions(frame, level, "pictures");
    o.screenshot = file.string();
    o.windowWidth = 1280;
    o.windowHeight = 720;
    NotificationMgr& bus = NotificationMgr::Instance();
    bool stopped = false;
    bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(this, "kill", [&stopped](NotificationArgs*) {
      if (stopped) return;
      stopped = true;
      if (Timer* timer = Timer::Instance()) timer->AddTimer(kKillAfter, [] { KillNearestEnemy(); });
    }));
    EnemyStats::Get().Reset();
    nlohmann::json summary;
    {
      GameRunner runner(o);
      EXPECT_EQ(runner.Run(), 0);
      summary = nlohmann::json::parse(runner.SummaryLine());
    }
    bus.UnRegisterNotification(NotificationDelegate(this, "kill", {}));
    std::filesystem::remove_all(o.dataDir);
    return summary;
  }
};

TEST_P(FirstFightPictures, TheFirstStopIsDrawnWithItsEnemiesFiringAndOneFalling) {
  if (Folder().empty()) GTEST_SKIP() << "set QB_PICTURES to a folder for the pictures";
  const int level = GetParam();
  // About a second after the stop, at the kill, and while the body falls in
  // the kill's slow motion.
  for (int frame : {360, 412, 440, 480}) {
    const std::filesystem::path file = Folder() / ("fight-level" + std::to_string(level) + "-" + std::to_string(frame) + ".png");
    std::filesystem::remove(file);
    const nlohmann::json summary = Picture(level, frame, file);
    SCOPED_TRACE(file.string());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(summary["enemies"]["woken"].get<int>(), 0);
    std::cout << "picture: " << file.string() << "  enemies " << summary["enemies"].dump() << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstFightPictures, ::testing::Values(1, 3));

}  // namespace
}  // namespace qb
