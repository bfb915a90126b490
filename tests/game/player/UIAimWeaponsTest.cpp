#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/Exploder.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/UIAim.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"

#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace qb {
namespace {

constexpr int kM249 = 9;
constexpr int kRpg = 10;

// A player's finger on the game screen, scripted touches only: down where
// the crosshair is, dragged until the crosshair covers the target, then
// either kept down (a held weapon) or lifted once (a weapon fired on
// release). It counts the frames it held the crosshair on the target.
class WeaponFinger : public eng::Component {
 public:
  eng::ScriptedInput* script = nullptr;
  eng::Ref<eng::Transform> target;
  bool lift = false;
  int onTargetFrames = 0;
  int lifts = 0;

  void Update() override {
    GameMgr* game = GameMgr::Instance();
    PlayerController* player = game ? game->player.get() : nullptr;
    UIAim* aim = eng::FindObjectOfType<UIAim>();
    if (!script || !target || !player || !player->playerCamera || !aim || done_) return;
    const glm::vec3 at = player->playerCamera->WorldToScreenPoint(target->position());
    if (at.z <= 0.0f) return;
    // Each touch lands a frame later: let it reach the aim before the next.
    if (script->frame() < ready_) return;
    const int next = script->frame();
    ready_ = next + 2;
    const glm::vec3 cross = aim->AimScreenPoint();
    if (!down_) {
      finger_ = {cross.x, cross.y};
      script->TouchDown(next, 0, finger_);
      down_ = true;
      return;
    }
    const glm::vec2 off(at.x - cross.x, at.y - cross.y);
    if (glm::length(off) > 3.0f) {
      finger_ += off;
      script->TouchMove(next, 0, finger_);
      return;
    }
    ++onTargetFrames;
    ready_ = next;
    if (lift) {
      script->TouchUp(next, 0, finger_);
      ++lifts;
      done_ = true;
    }
  }

 private:
  bool down_ = false, done_ = false;
  int ready_ = 0;
  glm::vec2 finger_{0.0f};
};

struct WeaponRun {
  nlohmann::json summary;
  int onTargetFrames = 0;
  int lifts = 0;
  bool firstBarrel = false, secondBarrel = false, thirdBarrel = false;
};

// Level 1 from its first stop with the weapon `weaponId` in the soldier's
// hands, as a trial weapon comes: the finger goes to the first living
// enemy's head, or, with barrels, to the first of three barrels in a row
// across his view, 4 m apart: the rocket's blast (6 m) reaches the first
// two, and only the second barrel's blast (4.5 m) reaches the third.
WeaponRun RunWithWeapon(int weaponId, bool barrels, bool lift, int frames, const std::string& name) {
  ProgramOptions o = test::HeadlessRunOptions(frames, 1, name);
  WeaponRun result;
  eng::Ref<WeaponFinger> finger;
  eng::Ref<Exploder> first, second, third;
  NotificationMgr& bus = NotificationMgr::Instance();
  {
    GameRunner runner(o);
    bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(&o, "arm", [&](NotificationArgs*) {
      if (finger) return;
      PlayerController* player = GameMgr::Instance()->player.get();
      ASSERT_NE(player, nullptr);
      player->my_Attack->InitPlayerAttack(weaponId);
      if (PlayerStatusInfo* status = player->GetComponent<PlayerStatusInfo>())
        status->playerMaxHp = status->playerCurrentHP = 1e9f;
      finger = eng::GameObject::Create("Finger")->AddComponent<WeaponFinger>();
      finger->script = runner.scriptedInput();
      finger->lift = lift;
      eng::Transform* soldier = player->transform();
      if (barrels) {
        eng::GameObject* barrel = eng::Resources::Load<eng::GameObject>(std::string(Paths::EnemyPath) + "ExploOilDrum");
        ASSERT_NE(barrel, nullptr);
        const glm::vec3 ahead = soldier->position() + soldier->forward() * 14.0f;
        auto place = [&](float across) {
          return eng::Instantiate(barrel, ahead + soldier->right() * across + glm::vec3(0, 0.5f, 0),
                                  glm::quat(1, 0, 0, 0));
        };
        eng::GameObject* a = place(0.0f);
        first = a->GetComponent<Exploder>();
        second = place(4.0f)->GetComponent<Exploder>();
        third = place(8.0f)->GetComponent<Exploder>();
        finger->target = a->transform();
      } else {
        for (Enemy* enemy : eng::FindObjectsOfType<Enemy>()) {
          if (enemy->enemyAlive && enemy->enemyHead) {
            finger->target = enemy->enemyHead.get();
            break;
          }
        }
      }
    }));
    EXPECT_EQ(runner.Run(), 0);
    result.summary = nlohmann::json::parse(runner.SummaryLine());
    if (finger) {
      result.onTargetFrames = finger->onTargetFrames;
      result.lifts = finger->lifts;
    }
    result.firstBarrel = !first || first->exploded;
    result.secondBarrel = !second || second->exploded;
    result.thirdBarrel = !third || third->exploded;
  }
  bus.UnRegisterNotification(NotificationDelegate(&o, "arm", {}));
  std::filesystem::remove_all(o.dataDir);
  return result;
}

TEST(UIAimWeapons, TheM249FiresForAsLongAsTheFingerIsHeldOnTheCrosshair) {
  const WeaponRun run = RunWithWeapon(kM249, false, false, 60 * 30, "aimm249");
  const nlohmann::json& fight = run.summary["fight"];
  ASSERT_GT(run.onTargetFrames, 60) << "the finger reached an enemy and stayed on";
  EXPECT_EQ(run.lifts, 0);
  // Held, the M249 fires every 0.07 s (a shot every 4.2 frames) with no
  // release, until the magazine runs dry and while it reloads.
  EXPECT_GT(fight["shots"].get<int>(), 30);
  EXPECT_GE(fight["shots"].get<int>(), run.onTargetFrames / 8);
  EXPECT_GE(fight["hits"].get<int>(), 1);
  EXPECT_EQ(fight["rockets"].get<int>(), 0);
}

TEST(UIAimWeapons, TheRpgFiresOneRocketOnReleaseWhoseBlastSetsOffAChainOfBarrels) {
  const WeaponRun run = RunWithWeapon(kRpg, true, true, 60 * 14, "aimrpg");
  const nlohmann::json& fight = run.summary["fight"];
  ASSERT_EQ(run.lifts, 1) << "the finger reached the barrel and was lifted";
  EXPECT_EQ(fight["rockets"].get<int>(), 1) << "one rocket for one release";
  EXPECT_TRUE(run.firstBarrel) << "the rocket blew up the barrel it was aimed at";
  EXPECT_TRUE(run.secondBarrel) << "and the one beside it";
  EXPECT_TRUE(run.thirdBarrel) << "out of the rocket's reach, set off by the second barrel's blast";
}

}  // namespace
}  // namespace qb
