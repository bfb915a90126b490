/*
 * Keeps the list of enabled animated components and steps them through a hook in the engine's
 * tween phase. Components add and remove themselves as they are enabled and disabled, which may
 * happen in the middle of a walk over the list.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <memory>

namespace eng {

AnimationSystem::~AnimationSystem() {
  // The hook captures a bare pointer to this system, so it has to go before the system does.
  if (hookId_ && Engine::HasCurrent()) Engine::Current().RemoveHook(hookId_);
}

AnimationSystem& AnimationSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.GetService<AnimationSystem>()) return *existing;
  auto* system = engine.AddService(std::make_unique<AnimationSystem>());
  system->hookId_ = engine.AddHook(FramePhase::Tweens,
                                   [system] { system->Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  return *system;
}

AnimationSystem* AnimationSystem::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().GetService<AnimationSystem>();
}

void AnimatedComponent::OnEnable() { AnimationSystem::Get().Add(this); }

void AnimatedComponent::OnDisable() {
  if (auto* system = AnimationSystem::Find()) system->Remove(this);
}

void AnimationSystem::Add(Animated* animated) {
  if (std::find(list_.begin(), list_.end(), animated) == list_.end()) list_.push_back(animated);
}

void AnimationSystem::Remove(Animated* animated) {
  // During a walk the slot is only emptied, since erasing would shift later entries and make the
  // loop skip one.
  for (auto& a : list_)
    if (a == animated) a = nullptr;
  if (!walking_) std::erase(list_, nullptr);
}

void AnimationSystem::Update(float scaledDelta, float unscaledDelta) {
  walking_ = true;
  // The count is fixed at the start, so components enabled during the walk get their first step
  // next time. Indexing also stays valid when the list grows.
  const std::size_t n = list_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animated* a = list_[i]) a->Step(scaledDelta, unscaledDelta);
  walking_ = false;
  std::erase(list_, nullptr);
}

}  // namespace eng
