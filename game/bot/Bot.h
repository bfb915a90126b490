#pragma once

#include "game/bot/BotEyes.h"
#include "game/bot/BotReport.h"
#include "game/bot/BotTargets.h"
#include "game/bot/ScreenRules.h"

#include "engine/core/Object.h"
#include "engine/core/Summary.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Camera;
}  // namespace eng

namespace qb {

class Btn_Skill_LockAndKill;
class GameRunner;
class UIAim;

// The autoplay player (--autoplay N): plays N levels from the current
// profile the way a person would and then ends the run. It looks only at
// the picture (BotEyes for the world, ScreenReader for the screens) and acts
// only with touches into the runner's scripted input: a finger that drags
// the crosshair and lifts to fire, taps on buttons. Its skill (0..1) sets
// how long it takes to react to something new, how often it takes a fresh
// look (a slow eye trails a moving target), how fast its finger drags, how
// far off its first aim is and how quickly it corrects it, the shake of each
// shot, and whether it goes for heads or for the bigger body.
// Lives as long as the runner's Run, stepped from the runner's frame hook;
// prints one JSON line per level played and adds "bot" to the summary.
class Bot {
 public:
  struct Options {
    int levels = 1;
    double skill = 1.0;
    std::uint64_t seed = 1;
  };

  Bot(GameRunner& runner, Options options, std::ostream& lines);
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  const BotTotals& totals() const { return totals_; }
  // How a player of one skill plays: all of it worse as the skill drops.
  struct Hands {
    // Frames a new sight takes to be acted on.
    int reactionFrames = 0;
    // Frames between two looks at the fight.
    int lookEvery = 0;
    // Spread of the first aim on a target, in pixels at 720 lines.
    float aimError = 0;
    // Frames it takes to correct about two thirds of a first aim's error.
    float settleFrames = 0;
    // Spread of each single shot around the aim point, in pixels at 720 lines.
    float shake = 0;
    // The most the finger drags the crosshair in one move, in pixels at 720 lines.
    float drag = 0;
    // Heads first, or the bigger body.
    bool headsFirst = true;

    static Hands For(double skill);
  };

  const Hands& hands() const { return hands_; }

  void Step(int frame);

  // Whether the soldier is fighting at a fight stop: stopped with enemies to
  // clear and the game's screen on top (not a revive or other screen over a
  // paused fight).
  static bool FightRunning();
  // Whether the frame before the last Step was one of the fight's: fighting
  // when it began and when it ended, so the frames that open or close a
  // screen over the fight are not counted. Its allocations are the fight's.
  bool lastFrameWasFight() const { return lastFrameWasFight_; }

 private:
  struct Aim {
    const eng::GameObject* owner = nullptr;
    BotEyes::Kind kind = BotEyes::Kind::Body;
    // The first aim's error, which shrinks as the player corrects, and the
    // shake of the shot being lined up.
    glm::vec2 error{0.0f};
    glm::vec2 shake{0.0f};
    int since = 0;
  };

  void Watch(int frame);
  void BeginLevel(int level, int frame);
  void EndLevel(int frame);
  void Report();
  void OnScreen(const std::string& top, int frame);
  void Fight(int frame);
  bool PickTarget(int frame, glm::vec2 cross);
  const BotEyes::Sighting* Find(const eng::GameObject* owner, BotEyes::Kind kind) const;
  bool SeenLongEnough(const eng::GameObject* owner, int frame) const;
  // Where the crosshair is sent for the current aim at `frame`, given where the target shows.
  glm::vec2 AimPoint(glm::vec2 shows, int frame) const;
  // How much of the first aim's error is left at `frame`.
  float Settled(int frame) const;
  void RollShake();
  bool UseSkill();
  bool HostageInSight() const;
  bool HostageWithin(glm::vec2 point, float pixels) const;
  // Where on `target` to aim: its far side from a hostage showing close by.
  glm::vec2 ClearOfHostages(const eng::Camera& camera, const UIAim& aim, const BotEyes::Sighting& target) const;
  // Mid-burst with a hostage on the line: the finger drags the crosshair off
  // him; false when no hostage is on it.
  bool DodgeHostage(const eng::Camera& camera, const UIAim& aim);
  // Lifts the finger, which fires: `aimed` for a shot lined up on a target;
  // otherwise the crosshair is first dragged off any hostage near it.
  void LiftFinger(bool aimed = false);
  // Whether letting go here could hit a hostage, and which way to drag first.
  bool UnsafeToLetGo(glm::vec2& away) const;
  void StopRun(const std::string& why);

  GameRunner& runner_;
  Options options_;
  bool wasFighting_ = false;
  bool lastFrameWasFight_ = false;
  std::ostream& lines_;
  std::mt19937_64 random_;
  Hands hands_;
  BotEyes eyes_;
  BotTargets targets_;
  eng::Ref<UIAim> aim_ui_;
  eng::Ref<Btn_Skill_LockAndKill> skill_;
  // When each thing now in sight was first seen (frame), by owner.
  std::vector<std::pair<const eng::GameObject*, int>> firstSeen_;
  std::vector<std::pair<const eng::GameObject*, int>> stillSeen_;
  Aim aim_;
  bool aiming_ = false;
  bool down_ = false;
  glm::vec2 at_{0.0f};
  int ready_ = 0;
  int lookedAt_ = -1000;
  int stallSince_ = -1;
  // Since when a hostage has shown too near the crosshair to fire, or -1.
  int tightSince_ = -1;

  // The screen on top and the rules' hands on it.
  BotScreen screen_;
  int noScreenSince_ = -1;

  bool inLevel_ = false;
  bool pending_ = false;
  int levelsEnded_ = 0;
  int levelStartFrame_ = 0;
  double levelStartTime_ = 0;
  BotLevelRecord record_;
  BotLevelRecord fightAtStart_;
  float lastHp_ = -1;
  bool lastAlive_ = true;
  bool stopping_ = false;
  BotTotals totals_;
  eng::Summary::Owned summaryFields_;
};

}  // namespace qb
