#include "game/bot/Bot.h"

#include "game/bot/ScreenReader.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/LevelResult.h"
#include "game/core/services/StateTool.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/Form.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/player/Btn_Skill_LockAndKill.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerAttackStats.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/UIAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace qb {
namespace {

// Close enough to fire, in pixels between the crosshair and the aim point.
constexpr float kOnTarget = 4.0f;
// A screen without a rule, or none at all, for this long ends the run.
constexpr int kLostFrames = 60 * 20;
// A level still going after this much game time ends the run.
constexpr double kLevelLimitSeconds = 900;
// Enemies up at once that make the lock-and-kill worth it.
constexpr int kSkillCrowd = 3;
// A fight stop where nothing shows for this long (frames) ends the run: an
// enemy hides where no shot can reach.
constexpr int kStallFrames = 60 * 120;
// How near a hostage may show to a target (pixels at 720 lines) before the
// shot waits for everything else: a burst that drops its target flies on.
constexpr float kHostageClear = 60.0f;
// A hostage showing this near the crosshair (pixels at 720 lines) is within
// a gun's spread: the bot holds fire up to kTightWaitFrames for the enemy to
// step clear, then takes the shot.
constexpr float kHostageTight = 50.0f;
constexpr int kTightWaitFrames = 60 * 3;
// A rocket's blast reaches this far (metres), with a step to spare.
constexpr float kBlastReach = 8.0f;
// Frames the crosshair chases one aim point before the bot aims afresh.
constexpr int kChaseFrames = 90;

GameMgr* Game() { return GameMgr::HasInstance() ? GameMgr::Instance() : nullptr; }

PlayerController* Soldier() {
  GameMgr* game = Game();
  return game ? game->player.get() : nullptr;
}

const char* ResultName(LevelResult::Outcome outcome) {
  switch (outcome) {
    case LevelResult::Outcome::Won: return "won";
    case LevelResult::Outcome::LostByDeath: return "lostByDeath";
    case LevelResult::Outcome::LostByHostage: return "lostByHostage";
    case LevelResult::Outcome::Playing: break;
  }
  return "unfinished";
}

// A burst a release started is still going: shots left and the gun firing
// them (a reload leaves a shot counted that only the next release fires; a
// machine gun fires while held and counts no bursts at all).
bool BurstFiring(const PlayerWeapon& weapon) {
  if (weapon.shootCount <= 0 || weapon.IsM249()) return false;
  PlayerController* soldier = Soldier();
  PlayerStatusInfo* status = soldier ? soldier->my_StatusInfo.get() : nullptr;
  return status && StateTool::CompareState(status->playerState, PlayerState::ADD_COUNT_ATTACK);
}

BotLevelRecord FightSoFar() {
  const FightStats& fight = FightStats::Get();
  BotLevelRecord r;
  r.shots = fight.shots;
  r.hits = fight.hits;
  r.headShots = fight.headShots;
  r.kills = fight.kills;
  return r;
}

}  // namespace

Bot::Hands Bot::Hands::For(double skill) {
  const double s = std::clamp(skill, 0.0, 1.0);
  const double weak = 1.0 - s;
  Hands h;
  // From about two thirds of a second for a weak player to a tenth for a strong one.
  h.reactionFrames = static_cast<int>(std::lround(6.0 + 36.0 * weak));
  // A strong eye follows the fight twenty times a second, a weak one five times.
  h.lookEvery = static_cast<int>(std::lround(3.0 + 9.0 * weak));
  // A weak player's first aim is off by about a body's width.
  h.aimError = static_cast<float>(36.0 * weak);
  h.settleFrames = static_cast<float>(10.0 + 50.0 * weak);
  h.shake = static_cast<float>(10.0 * weak);
  // A strong finger is where it looks at once; a weak one crosses the screen in a second or two.
  h.drag = static_cast<float>(40.0 + 1200.0 * s * s);
  h.headsFirst = s >= 0.6;
  return h;
}

Bot::Bot(GameRunner& runner, Options options, std::ostream& lines)
    : runner_(runner),
      options_(options),
      lines_(lines),
      random_(options.seed ^ 0x9e3779b97f4a7c15ull),
      hands_(Hands::For(options.skill)),
      targets_(hands_.headsFirst),
      screen_(*runner.scriptedInput(), [this](const std::string& why) {
        StopRun(why);
        totals_.stoppedOn = screen_.name();
      }) {
  firstSeen_.reserve(128);
  stillSeen_.reserve(128);
  runner_.SetFrameHook([this](int frame) { Step(frame); });
  summaryFields_.Add("bot", [this] {
    nlohmann::json bot = totals_.ToJson(options_.skill);
    // The bot's own cost: the rays its eyes cast for each frame of fighting.
    bot["eyeRaysPerFightFrame"] =
        totals_.fightFrames ? static_cast<double>(eyes_.raysCast()) / static_cast<double>(totals_.fightFrames) : 0.0;
    return bot;
  });
}

void Bot::Step(int frame) {
  lastFrameWasFight_ = false;
  if (stopping_) return;
  Watch(frame);
  if (stopping_) return;
  OnScreen(ScreenReader::TopScreen(), frame);
}

// --- the level's bookkeeping -------------------------------------------------

bool Bot::FightRunning() {
  PlayerController* soldier = Soldier();
  PlayerAttack* attack = soldier ? soldier->my_Attack.get() : nullptr;
  if (!attack || !attack->checkEnemy) return false;
  MainFormLayer* main = MainFormLayer::Instance();
  Form* top = main ? main->TopForm() : nullptr;
  return top && top->FormName() == Forms::GameView;
}

void Bot::Watch(int frame) {
  const LevelResult& result = LevelResult::Get();
  PlayerController* soldier = Soldier();
  PlayerStatusInfo* status = soldier ? soldier->my_StatusInfo.get() : nullptr;
  const bool fighting = FightRunning();
  lastFrameWasFight_ = fighting && wasFighting_;
  wasFighting_ = fighting;
  if (lastFrameWasFight_) {
    ++totals_.fightFrames;
    totals_.fightAllocs += runner_.lastFrameAllocations();
  }
  if (pending_ && result.outcome != LevelResult::Outcome::Playing) {
    record_.gold = result.gold;
    record_.diamond = result.diamond;
  }
  if (!inLevel_ && result.level > 0 && result.outcome == LevelResult::Outcome::Playing) {
    if (pending_) Report();
    if (stopping_) return;
    BeginLevel(result.level, frame);
  }
  if (!inLevel_) return;
  // What the health bar shows, and the soldier falling and getting up.
  if (status) {
    if (lastHp_ >= 0 && status->playerCurrentHP < lastHp_) record_.damageTaken += lastHp_ - status->playerCurrentHP;
    lastHp_ = status->playerCurrentHP;
    if (lastAlive_ && !status->playerAlive) ++record_.deaths;
    if (!lastAlive_ && status->playerAlive) ++record_.revives;
    lastAlive_ = status->playerAlive;
  }
  if (result.outcome != LevelResult::Outcome::Playing) {
    EndLevel(frame);
  } else if (eng::Time::time() - levelStartTime_ > kLevelLimitSeconds) {
    EndLevel(frame);
    StopRun("level " + std::to_string(record_.level) + " still going after " +
            std::to_string(static_cast<int>(kLevelLimitSeconds)) + " s");
  }
}

void Bot::BeginLevel(int level, int frame) {
  inLevel_ = true;
  record_ = BotLevelRecord{};
  record_.level = level;
  fightAtStart_ = FightSoFar();
  levelStartFrame_ = frame;
  levelStartTime_ = eng::Time::time();
  lastHp_ = -1;
  lastAlive_ = true;
  screen_.BeginLevel();
  aiming_ = false;
  firstSeen_.clear();
  targets_.Reset();
}

void Bot::EndLevel(int) {
  inLevel_ = false;
  pending_ = true;
  const LevelResult& result = LevelResult::Get();
  record_.result = ResultName(result.outcome);
  record_.seconds = eng::Time::time() - levelStartTime_;
  const BotLevelRecord now = FightSoFar();
  record_.shots = now.shots - fightAtStart_.shots;
  record_.hits = now.hits - fightAtStart_.hits;
  record_.headShots = now.headShots - fightAtStart_.headShots;
  record_.kills = now.kills - fightAtStart_.kills;
  record_.gold = result.gold;
  record_.diamond = result.diamond;
  if (down_) LiftFinger();
}

void Bot::Report() {
  pending_ = false;
  ++levelsEnded_;
  const BotScreen::Spent spent = screen_.TakeSpent();
  record_.goldSpent = spent.gold, record_.diamondSpent = spent.diamonds;
  totals_.Add(record_);
  lines_ << record_.ToJson().dump() << std::endl;
  if (levelsEnded_ >= options_.levels) {
    stopping_ = true;
    runner_.Stop();
  }
}

void Bot::StopRun(const std::string& why) {
  eng::Log::Warning("bot: " + why + "; the run stops");
  if (pending_) Report();
  stopping_ = true;
  runner_.Stop();
}

// --- the screens ------------------------------------------------------------

void Bot::OnScreen(const std::string& top, int frame) {
  screen_.Show(top, frame);
  if (top.empty()) {
    if (noScreenSince_ < 0) noScreenSince_ = frame;
    if (frame - noScreenSince_ > kLostFrames) StopRun("no screen is open");
    return;
  }
  noScreenSince_ = -1;
  if (top == Forms::GameView) {
    Fight(frame);
    return;
  }
  if (down_) LiftFinger();
  // Back home after a level: that level is over.
  if (top == Forms::HomeView && pending_) Report();
  if (stopping_) return;
  if (BotRule rule = FindBotRule(top)) {
    rule(screen_);
    return;
  }
  if (screen_.framesUp() > BotScreen::kSettleFrames) screen_.NoRule("nothing it knows to press");
}

// --- the fight ----------------------------------------------------------------

const BotEyes::Sighting* Bot::Find(const eng::GameObject* owner, BotEyes::Kind kind) const {
  for (const BotEyes::Sighting& s : eyes_.seen())
    if (s.owner == owner && s.kind == kind) return &s;
  return nullptr;
}

bool Bot::SeenLongEnough(const eng::GameObject* owner, int frame) const {
  for (const auto& [seen, since] : firstSeen_)
    if (seen == owner) return frame - since >= hands_.reactionFrames;
  return false;
}

bool Bot::PickTarget(int frame, glm::vec2 cross) {
  const BotEyes::Sighting* best =
      targets_.Pick(eyes_.seen(), cross, [&](const BotEyes::Sighting& s) { return SeenLongEnough(s.owner, frame); });
  if (!best) return false;
  const bool same = aiming_ && aim_.owner == best->owner && aim_.kind == best->kind;
  if (same && frame - aim_.since > kChaseFrames) {
    // Chased too long: aim afresh from where the correction has got to.
    aim_.error *= Settled(frame);
    aim_.since = frame;
  } else if (!same) {
    std::normal_distribution<float> spread(0.0f, hands_.aimError > 0 ? hands_.aimError : 1.0f);
    aim_.owner = best->owner;
    aim_.kind = best->kind;
    aim_.error = hands_.aimError > 0 ? glm::vec2(spread(random_), spread(random_)) * (eng::Screen::height() / 720.0f)
                               : glm::vec2(0.0f);
    aim_.since = frame;
    aiming_ = true;
    RollShake();
  }
  return true;
}

void Bot::RollShake() {
  if (hands_.shake <= 0) {
    aim_.shake = glm::vec2(0.0f);
    return;
  }
  std::normal_distribution<float> spread(0.0f, hands_.shake);
  aim_.shake = glm::vec2(spread(random_), spread(random_)) * (eng::Screen::height() / 720.0f);
}

float Bot::Settled(int frame) const { return std::exp(-static_cast<float>(frame - aim_.since) / hands_.settleFrames); }

glm::vec2 Bot::AimPoint(glm::vec2 shows, int frame) const { return shows + aim_.error * Settled(frame) + aim_.shake; }

bool Bot::DodgeHostage(const eng::Camera& camera, const UIAim& aim) {
  eng::ScriptedInput& script = *runner_.scriptedInput();
  const glm::vec3 cross3 = aim.AimScreenPoint();
  const glm::vec2 cross(cross3.x, cross3.y);
  // Once the stop is cleared the soldier walks on and the crosshair sweeps
  // the scene: with a hostage in the last look, the rest of the burst is
  // sent away from him before his line is crossed.
  const PlayerController* soldier = Soldier();
  const bool walksOn = soldier && soldier->my_Attack && !soldier->my_Attack->checkEnemy && HostageInSight();
  if (!walksOn && !BotEyes::HostageOnRay(camera, cross, aim.aimRange)) return false;
  // Away from the nearest hostage last seen, by more than a hostage is
  // wide; up over the heads when none showed.
  const BotEyes::Sighting* nearest = nullptr;
  for (const BotEyes::Sighting& s : eyes_.seen())
    if (s.kind == BotEyes::Kind::Hostage &&
        (!nearest || glm::distance(s.screen, cross) < glm::distance(nearest->screen, cross)))
      nearest = &s;
  glm::vec2 away = nearest ? cross - nearest->screen : glm::vec2(0.0f, 1.0f);
  if (glm::length(away) < 1.0f) away = glm::vec2(0.0f, 1.0f);
  const float step = kHostageClear * (eng::Screen::height() / 720.0f);
  int next = script.frame();
  if (!down_) {
    at_ = cross;
    script.TouchDown(next++, 0, at_);
  }
  at_ += glm::normalize(away) * step;
  script.TouchMove(next++, 0, at_);
  // Lifted while the burst is still on, the finger starts no new one.
  script.TouchUp(next++, 0, at_);
  down_ = false;
  ready_ = next;
  aiming_ = false;
  return true;
}

glm::vec2 Bot::ClearOfHostages(const eng::Camera& camera, const UIAim& aim, const BotEyes::Sighting& target) const {
  const float scale = eng::Screen::height() / 720.0f;
  const BotEyes::Sighting* nearest = nullptr;
  for (const BotEyes::Sighting& s : eyes_.seen())
    if (s.kind == BotEyes::Kind::Hostage &&
        (!nearest || glm::distance(s.screen, target.screen) < glm::distance(nearest->screen, target.screen)))
      nearest = &s;
  const bool close = nearest && glm::distance(nearest->screen, target.screen) < kHostageTight * scale;
  if (!close && !BotEyes::HostageOnRay(camera, target.screen, aim.aimRange)) return target.screen;
  // The far side of the target from the hostage (over his head when none
  // shows), as near as the target still takes the ray and no hostage is
  // behind it on the line.
  const glm::vec2 away = nearest && glm::distance(target.screen, nearest->screen) > 1.0f
                             ? glm::normalize(target.screen - nearest->screen)
                             : glm::vec2(0.0f, 1.0f);
  for (float step : {8.0f, 16.0f, 24.0f}) {
    const glm::vec2 at = target.screen + away * (step * scale);
    BotEyes::Kind kind;
    const eng::GameObject* owner = nullptr;
    if (BotEyes::FirstOnRay(camera, at, aim.aimRange, kind, &owner) && owner == target.owner &&
        !BotEyes::HostageOnRay(camera, at, aim.aimRange))
      return at;
  }
  return target.screen;
}

bool Bot::HostageWithin(glm::vec2 point, float pixels) const {
  for (const BotEyes::Sighting& s : eyes_.seen())
    if (s.kind == BotEyes::Kind::Hostage && glm::distance(s.screen, point) < pixels) return true;
  return false;
}

bool Bot::HostageInSight() const {
  for (const BotEyes::Sighting& s : eyes_.seen())
    if (s.kind == BotEyes::Kind::Hostage) return true;
  return false;
}

bool Bot::UseSkill() {
  if (down_ || eyes_.EnemiesInSight() < kSkillCrowd || screen_.TapsWaiting()) return false;
  if (!skill_) skill_ = eng::FindObjectOfType<Btn_Skill_LockAndKill>();
  Btn_Skill_LockAndKill* skill = skill_.get();
  if (!skill || !skill->gameObject()->activeInHierarchy() || !skill->Ready()) return false;
  if (!ScreenReader::Tap(*runner_.scriptedInput(), *skill->gameObject())) return false;
  screen_.Tapped();
  ready_ = runner_.scriptedInput()->frame() + 3;
  return true;
}

void Bot::LiftFinger(bool aimed) {
  eng::ScriptedInput& script = *runner_.scriptedInput();
  int at = script.frame();
  // A lift fires the gun wherever the crosshair is, and a machine gun fires
  // again wherever the next touch finds it: a finger that only lets go first
  // drags the crosshair off any hostage near it (a rocket up over everyone's
  // heads).
  glm::vec2 away;
  if (!aimed && UnsafeToLetGo(away)) {
    at_ += away;
    script.TouchMove(at++, 0, at_);
  }
  script.TouchUp(at, 0, at_);
  ready_ = at + 2;
  down_ = false;
}

bool Bot::UnsafeToLetGo(glm::vec2& away) const {
  PlayerController* soldier = Soldier();
  PlayerAttack* attack = soldier ? soldier->my_Attack.get() : nullptr;
  const PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
  const UIAim* aim = aim_ui_.get();
  const eng::Camera* camera = soldier ? soldier->playerCamera.get() : nullptr;
  if (!weapon || !aim || !camera) return false;
  const float scale = eng::Screen::height() / 720.0f;
  const glm::vec3 cross3 = aim->AimScreenPoint();
  const glm::vec2 cross(cross3.x, cross3.y);
  if (weapon->IsRpg()) {
    if (!HostageInSight()) return false;
    away = glm::vec2(0.0f, 250.0f * scale);
    return true;
  }
  const BotEyes::Sighting* nearest = nullptr;
  for (const BotEyes::Sighting& s : eyes_.seen())
    if (s.kind == BotEyes::Kind::Hostage &&
        (!nearest || glm::distance(s.screen, cross) < glm::distance(nearest->screen, cross)))
      nearest = &s;
  const bool close = nearest && glm::distance(nearest->screen, cross) < kHostageTight * scale;
  if (!close && !BotEyes::HostageOnRay(*camera, cross, aim->aimRange)) return false;
  away = nearest && glm::distance(cross, nearest->screen) > 1.0f ? glm::normalize(cross - nearest->screen)
                                                                 : glm::vec2(0.0f, 1.0f);
  away *= 2.0f * kHostageTight * scale;
  return true;
}

void Bot::Fight(int frame) {
  eng::ScriptedInput& script = *runner_.scriptedInput();
  PlayerController* soldier = Soldier();
  PlayerAttack* attack = soldier ? soldier->my_Attack.get() : nullptr;
  PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
  // The game screen's aim and skill button live as long as the screen: found
  // once, found again after it is made anew.
  if (!aim_ui_) aim_ui_ = eng::FindObjectOfType<UIAim>();
  UIAim* aim = aim_ui_.get();
  eng::Camera* camera = soldier ? soldier->playerCamera.get() : nullptr;
  // Mid-burst, with a hostage now on the line (the target fell out of it,
  // or the stop was cleared by the burst's first shot): drag off him.
  if (weapon && aim && camera && inLevel_ && BurstFiring(*weapon) && script.frame() >= ready_ &&
      DodgeHostage(*camera, *aim))
    return;
  // A machine gun fires for as long as the finger is down: never while a
  // hostage is on its line.
  const bool holdFires = weapon && weapon->IsM249();
  if (holdFires && down_ && aim && camera) {
    const glm::vec3 at = aim->AimScreenPoint();
    if (BotEyes::HostageOnRay(*camera, glm::vec2(at.x, at.y), aim->aimRange)) {
      LiftFinger();
      aiming_ = false;
      return;
    }
  }
  const bool atStop = weapon && aim && camera && attack->checkEnemy && inLevel_;
  if (!atStop) {
    stallSince_ = -1;
    tightSince_ = -1;
    if (down_) LiftFinger();
    aiming_ = false;
    firstSeen_.clear();
    targets_.Reset();
    return;
  }
  if (frame - lookedAt_ >= hands_.lookEvery) {
    lookedAt_ = frame;
    eyes_.Look(*camera, aim->aimRange);
    // Keep the first-seen frame of what is still in sight, add what is new.
    std::vector<std::pair<const eng::GameObject*, int>>& still = stillSeen_;
    still.clear();
    for (const BotEyes::Sighting& s : eyes_.seen()) {
      auto known = std::find_if(firstSeen_.begin(), firstSeen_.end(), [&](const auto& e) { return e.first == s.owner; });
      if (std::none_of(still.begin(), still.end(), [&](const auto& e) { return e.first == s.owner; }))
        still.emplace_back(s.owner, known != firstSeen_.end() ? known->second : frame);
    }
    firstSeen_.swap(still);
  }
  if (script.frame() < ready_) return;
  if (UseSkill()) return;
  targets_.SetHostageClearance(kHostageClear * (eng::Screen::height() / 720.0f));
  targets_.SetBlastReach(weapon->IsRpg() ? kBlastReach : 0.0f);
  const glm::vec3 cross3 = aim->AimScreenPoint();
  const glm::vec2 cross(cross3.x, cross3.y);
  if (!PickTarget(frame, cross)) {
    if (aiming_ || stallSince_ < 0) stallSince_ = frame;
    if (frame - stallSince_ > kStallFrames) {
      EndLevel(frame);
      StopRun("nothing to shoot at a fight stop of level " + std::to_string(record_.level) + " for " +
              std::to_string(kStallFrames / 60) + " s");
      return;
    }
    aiming_ = false;
    if (down_ && !BurstFiring(*weapon)) LiftFinger();
    return;
  }
  stallSince_ = -1;
  const BotEyes::Sighting* target = Find(aim_.owner, aim_.kind);
  if (!target) {
    if (holdFires && down_) LiftFinger();
    return;
  }
  // A burst goes wherever the crosshair is while it fires: with a hostage
  // in sight the crosshair keeps still until the burst is out.
  if (BurstFiring(*weapon) && HostageInSight()) return;
  const int next = script.frame();
  ready_ = next + 2;
  if (!down_) {
    at_ = cross;
    script.TouchDown(next, 0, at_);
    down_ = true;
    return;
  }
  const glm::vec2 point = AimPoint(ClearOfHostages(*camera, *aim, *target), frame);
  glm::vec2 off = point - cross;
  const float length = glm::length(off);
  if (length > kOnTarget) {
    const float most = hands_.drag * (eng::Screen::height() / 720.0f);
    if (length > most) off *= most / length;
    at_ += off;
    script.TouchMove(next, 0, at_);
    return;
  }
  // Never fire with a hostage on the line, and hold a while when one shows
  // so close to the crosshair that the gun's spread could find him, or
  // stands behind the target where the rest of the burst goes once it
  // falls: the enemy may step clear of him.
  BotEyes::Kind onRay;
  if (BotEyes::FirstOnRay(*camera, cross, aim->aimRange, onRay) && onRay == BotEyes::Kind::Hostage) {
    if (holdFires) LiftFinger();
    aiming_ = false;
    return;
  }
  if (HostageWithin(cross, kHostageTight * (eng::Screen::height() / 720.0f)) ||
      BotEyes::HostageOnRay(*camera, cross, aim->aimRange)) {
    if (tightSince_ < 0) tightSince_ = frame;
    if (frame - tightSince_ < kTightWaitFrames) {
      if (holdFires) LiftFinger();
      return;
    }
  } else {
    tightSince_ = -1;
  }
  if (holdFires) {
    // On target: hold on and let it fire.
    ready_ = next;
  } else if (!BurstFiring(*weapon) && !weapon->changeMgz) {
    LiftFinger(true);
    RollShake();
  } else {
    ready_ = next;
  }
}

}  // namespace qb
