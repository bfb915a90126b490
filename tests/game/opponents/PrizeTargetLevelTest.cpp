#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/config/Tables.h"
#include "game/opponents/PrizeTarget.h"
#include "game/opponents/PrizeTargetStats.h"
#include "game/opponents/Supply.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include "tests/support/AimFinger.h"
#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qb {
namespace {

// Level 6 holds every kind of world object: a hostage, normal and pop-up
// targets, barrels, a treasure chest, money and medic boxes.
constexpr int kObjectsLevel = 6;
// Frames the finger is given at a stop.
constexpr int kStopFrames = 60 * 25;

PlayerController* Soldier() { return GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr; }

// Where the picture shows `point`, or nothing when it is off the picture.
bool InView(const glm::vec3& point) {
  PlayerController* soldier = Soldier();
  eng::Camera* camera = soldier ? soldier->playerCamera.get() : nullptr;
  if (!camera) return false;
  const glm::vec3 seen = camera->WorldToViewportPoint(point);
  return seen.z > 0 && seen.x > 0.01f && seen.x < 0.99f && seen.y > 0.05f && seen.y < 0.95f;
}

// The first supply box of the current piece that is still shut and in view.
std::optional<glm::vec3> BoxToShoot() {
  SpawnMgr* spawner = test::CurrentSpawner();
  if (!spawner) return std::nullopt;
  for (const auto& object : spawner->curSupplies) {
    if (!object || !object->activeInHierarchy()) continue;
    Supply* box = object->GetComponent<Supply>();
    if (box && !box->opened() && InView(object->transform()->position())) return object->transform()->position();
  }
  return std::nullopt;
}

// The point to shoot at of the first prize target or supply box of the
// current piece that can be shot and is in view; a pop-up target only once
// it has stood up.
std::optional<glm::vec3> FirstObjectToShoot() {
  SpawnMgr* spawner = test::CurrentSpawner();
  if (!spawner) return std::nullopt;
  for (const auto& object : spawner->curPrizeTargets) {
    if (!object || !object->activeInHierarchy()) continue;
    PrizeTarget* target = object->GetComponent<PrizeTarget>();
    if (!target || !target->targetAlive) continue;
    std::optional<glm::vec3> point;
    if (auto* normal = dynamic_cast<NormalTarget*>(target); normal && !normal->my_Rigbody.empty() && normal->my_Rigbody[0])
      point = normal->my_Rigbody[0]->transform()->position();
    else if (auto* pop = dynamic_cast<PopTarget*>(target); pop && pop->targetBody && pop->targetBody->tag() == "prizesTarget")
      point = pop->centerPos ? pop->centerPos->position() : pop->targetBody->transform()->position();
    else if (dynamic_cast<Treasure*>(target) && target->centerPos)
      point = target->centerPos->position();
    if (point && InView(*point)) return point;
  }
  return BoxToShoot();
}

// The head of a living enemy of the current piece that the picture shows,
// else of the first living one.
std::optional<glm::vec3> EnemyToShoot() {
  if (SpawnMgr* spawner = test::CurrentSpawner())
    for (const auto& object : spawner->curEnemy) {
      Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
      if (enemy && enemy->enemyAlive && enemy->enemyHead && InView(enemy->enemyHead->position()))
        return enemy->enemyHead->position();
    }
  return test::FirstLivingEnemyHead();
}

// The finger between stops, where the boxes wait: while the soldier walks
// it drags the crosshair onto a box in view and lifts, firing a burst, the
// way the stop finger does at a fight.
class WalkFinger {
 public:
  explicit WalkFinger(eng::ScriptedInput& script) : script_(script) {}

  void Step() {
    PlayerController* player = Soldier();
    PlayerAttack* attack = player ? player->my_Attack.get() : nullptr;
    PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
    UIAim* aim = eng::FindObjectOfType<UIAim>();
    if (!weapon || !aim || !player->playerCamera) return;
    const std::optional<glm::vec3> box = BoxToShoot();
    if (attack->checkEnemy || !box) {
      if (down_) script_.TouchUp(script_.frame(), 1, at_);
      down_ = false;
      return;
    }
    if (script_.frame() < ready_) return;
    const int next = script_.frame();
    ready_ = next + 2;
    const glm::vec3 onScreen = player->playerCamera->WorldToScreenPoint(*box);
    const glm::vec3 cross = aim->AimScreenPoint();
    if (!down_) {
      at_ = {cross.x, cross.y};
      script_.TouchDown(next, 1, at_);
      down_ = true;
      return;
    }
    const glm::vec2 off(onScreen.x - cross.x, onScreen.y - cross.y);
    if (glm::length(off) > 3.0f) {
      at_ += off;
      script_.TouchMove(next, 1, at_);
    } else if (weapon->shootCount <= 0 && !weapon->changeMgz) {
      script_.TouchUp(next, 1, at_);
      down_ = false;
    }
  }

 private:
  eng::ScriptedInput& script_;
  bool down_ = false;
  int ready_ = 0;
  glm::vec2 at_{0.0f};
};

std::filesystem::path PictureFolder() {
  const char* set = std::getenv("QB_PICTURES");
  return set && *set ? std::filesystem::path(set) : std::filesystem::path();
}

// Level 6 played through the aim's input path by a scripted finger that, at
// every stop, first shoots the targets and boxes it can see and then the
// enemies, never the hostage. The soldier wears a flak jacket that never
// wears out, so that the whole level is walked. The pop-up target stands up when the soldier reaches its
// stop; every target pays its row once, the chest counts as a treasure, the
// money boxes open as the soldier walks past them; the level is won.
// With QB_PICTURES set, the stops and the moments after each shot object are
// drawn at 1280x720 into that folder, to be looked at.
TEST(PrizeTargetLevel, ALevelsTargetsAndBoxesAreShotThroughTheAimAndPay) {
  const std::filesystem::path pictures = PictureFolder();
  ProgramOptions o = test::HeadlessRunOptions(60 * 130, kObjectsLevel, "objects");
  if (!pictures.empty()) {
    o.screenshot = (pictures / "objects-level6-end.png").string();
    o.windowWidth = 1280;
    o.windowHeight = 720;
  }
  std::vector<std::string> rewards;
  int treasures = 0, gameOvers = 0, stops = 0;
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::GetReward, NotificationDelegate(&rewards, "reward", [&](NotificationArgs* a) {
                             const std::string* text = a->Param<const std::string*>(0);
                             rewards.push_back(text ? *text : std::string());
                           }));
  bus.RegisterNotification(Notifications::GetTreasure,
                           NotificationDelegate(&rewards, "treasure", [&](NotificationArgs*) { ++treasures; }));
  bus.RegisterNotification(Notifications::GameOver,
                           NotificationDelegate(&rewards, "lost", [&](NotificationArgs*) { ++gameOvers; }));
  bus.RegisterNotification(Notifications::StartBulletTime,
                           NotificationDelegate(&rewards, "stop", [&](NotificationArgs*) { ++stops; }));

  int popTargetsSeen = 0, popTargetsRisen = 0, boxesOpened = 0;
  std::set<const void*> risen, opened;
  std::vector<std::pair<int, std::string>> shots;  // frame, picture name
  nlohmann::json summary;
  WorldObjectStats::Get().Reset();
  {
    GameRunner runner(o);
    test::AimFinger finger(*runner.scriptedInput(), [] {
      if (std::optional<glm::vec3> object = FirstObjectToShoot()) return object;
      return EnemyToShoot();
    });
    WalkFinger walker(*runner.scriptedInput());
    int lastStops = 0, stopSince = 0, stopSeen = 0;
    std::size_t lastRewards = 0;
    int lastBoxes = 0;
    runner.SetFrameHook([&](int frame) {
      PlayerController* soldier = Soldier();
      // A flak jacket that never wears out.
      if (soldier && soldier->my_StatusInfo) soldier->my_StatusInfo->armorNum = 1000;
      const std::vector<PopTarget*> pops = eng::FindObjectsOfType<PopTarget>(true);
      popTargetsSeen = std::max(popTargetsSeen, static_cast<int>(pops.size()));
      for (PopTarget* pop : pops)
        if (pop->isAction) risen.insert(pop);
      for (Supply* box : eng::FindObjectsOfType<Supply>(true))
        if (box->opened()) opened.insert(box);
      popTargetsRisen = static_cast<int>(risen.size());
      boxesOpened = static_cast<int>(opened.size());
      finger.Step();
      walker.Step();
      // An enemy the finger cannot reach from this stop (ducked for good
      // behind cover) would hold the walk: after a while the stop is ended as
      // the developer's panel ends it.
      if (stops != stopSeen) {
        stopSeen = stops;
        stopSince = frame;
      }
      if (stopSince > 0 && frame - stopSince > kStopFrames) {
        stopSince = 0;
        bus.PostNotification(Notifications::NoEnemiesLeft);
      }
      if (pictures.empty()) return;
      if (stops != lastStops) {
        lastStops = stops;
        shots.emplace_back(frame + 75, "objects-level6-stop" + std::to_string(stops) + ".png");
      }
      if (rewards.size() != lastRewards || boxesOpened != lastBoxes) {
        lastRewards = rewards.size();
        lastBoxes = boxesOpened;
        shots.emplace_back(frame + 12, "objects-level6-shot" + std::to_string(lastRewards + lastBoxes) + ".png");
      }
      for (const auto& [at, name] : shots)
        if (at == frame)
          if (eng::Renderer* renderer = eng::Renderer::Current()) renderer->RequestScreenshot((pictures / name).string());
    });
    ASSERT_EQ(runner.Run(), 0);
    summary = nlohmann::json::parse(runner.SummaryLine());
    EXPECT_EQ(summary["result"]["outcome"], "won");
  }
  for (const char* name : {"reward", "treasure", "lost", "stop"})
    bus.UnRegisterNotification(NotificationDelegate(&rewards, name, {}));
  std::filesystem::remove_all(o.dataDir);

  EXPECT_EQ(gameOvers, 0) << "no hostage was hit";
  EXPECT_GE(stops, 3);
  ASSERT_GE(popTargetsSeen, 1);
  EXPECT_EQ(popTargetsRisen, popTargetsSeen) << "each pop-up target stood up when the soldier reached its stop";
  const std::multiset<std::string> paid(rewards.begin(), rewards.end());
  EXPECT_GE(paid.count("Gold,100"), 1u) << "a normal target";
  EXPECT_GE(paid.count("Gold,200"), 1u) << "a pop-up target";
  EXPECT_EQ(paid.count("Gold,300,Diamond,10"), 1u) << "the chest";
  EXPECT_EQ(treasures, 1);
  EXPECT_GE(boxesOpened, 2) << "the money boxes, shot while walking past";
  // The summary tells the same story.
  const nlohmann::json& objects = summary["objects"];
  EXPECT_EQ(objects["hostagesKilled"], 0);
  EXPECT_EQ(objects["targetsBroken"].get<std::size_t>(), paid.count("Gold,100") + paid.count("Gold,200"));
  EXPECT_EQ(objects["treasuresOpened"], 1);
  EXPECT_GE(objects["moneyBoxes"].get<int>(), 2);
  EXPECT_GT(objects["boxGold"].get<int>(), 0);
  for (const auto& [at, name] : shots) std::cout << "picture: " << (pictures / name).string() << "\n";
}

}  // namespace
}  // namespace qb

