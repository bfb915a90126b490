#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenStorage.h"

#include <algorithm>

namespace eng {

namespace {
// Cores of every common size for a busy fight's tweens in flight at once
// (enemies' turns and leans, the crosshair's arms and colours, the HUD's
// labels and shakes), made with the first manager and kept for the process.
// A boss fight with its dogs, grenades and health bar tops 128 of one size.
constexpr std::size_t kPrewarmedCoreBytes = 512;
constexpr std::size_t kPrewarmedCores = 256;
// Bigger cores (paths) are fewer at once.
constexpr std::size_t kPrewarmedLargeCoreBytes = 1536;
constexpr std::size_t kPrewarmedLargeCores = 16;
constexpr std::size_t kTweensKept = 512;
// Kills pick the tweens of a target first; a few nested kills, each of a
// handful of tweens, have their lists made up front.
constexpr std::size_t kPickDepths = 4;
constexpr std::size_t kTweensPicked = 32;
}  // namespace

TweenManager::TweenManager() {
  detail::TweenStorage::Prewarm(kPrewarmedCoreBytes, kPrewarmedCores);
  detail::TweenStorage::Prewarm(kPrewarmedLargeCoreBytes, kPrewarmedLargeCores);
  tweens_.reserve(kTweensKept);
  picked_.resize(kPickDepths);
  for (auto& list : picked_) list.reserve(kTweensPicked);
}

TweenManager::~TweenManager() {
  if (hookId_ && Engine::HasCurrent()) Engine::Current().RemoveHook(hookId_);
}

TweenManager& TweenManager::Get() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.GetService<TweenManager>()) return *existing;
  auto* manager = engine.AddService(std::make_unique<TweenManager>());
  manager->hookId_ = engine.AddHook(FramePhase::Tweens, [manager] { manager->Update(); });
  return *manager;
}

TweenManager* TweenManager::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().GetService<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Update() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  walking_ = true;
  // Tweens made by callbacks during the walk wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Nothing is erased during the walk, so the tween outlives this step.
    detail::TweenCore* tween = tweens_[i].get();
    if (tween->killed || tween->nested) continue;
    if (tween->TargetLost()) {
      tween->killed = true;
      continue;
    }
    tween->Advance(tween->unscaled ? unscaled : scaled);
    if (tween->completed && !tween->killed) tween->Kill(false);
  }
  walking_ = false;
  Compact();
}

void TweenManager::Compact() {
  std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
}

int TweenManager::ForEach(const std::function<bool(const detail::TweenCore&)>& pick,
                          const std::function<void(detail::TweenCore&)>& fn) {
  int n = 0;
  // Pick first: callbacks run by fn may add or kill tweens.
  if (picked_.size() <= forEachDepth_) picked_.resize(forEachDepth_ + 1);
  const std::size_t depth = forEachDepth_++;
  for (const auto& t : tweens_)
    if (!t->killed && !t->nested && pick(*t)) picked_[depth].push_back(t);
  // By index: a nested ForEach may grow picked_ and move this list.
  for (std::size_t i = 0; i < picked_[depth].size(); ++i) {
    detail::TweenCore& t = *picked_[depth][i];
    if (t.killed) continue;
    fn(t);
    ++n;
  }
  picked_[depth].clear();
  --forEachDepth_;
  if (!walking_) Compact();
  return n;
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const auto& t) { return !t->killed && !t->nested; }));
}

}  // namespace eng
