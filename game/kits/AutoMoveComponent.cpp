/*
 * Moves an object along pointList with one tween per leg. Start checks the setup and appends the
 * starting position as the last point; Move then enters Walk, which picks the next index, starts a
 * tween and is called again when that tween completes. The index i and is_walk carry the state
 * between legs, while the direction travels as an argument in the completion callback.
 */
#include "game/kits/AutoMoveComponent.h"

#include "game/kits/RandomTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"

#include <glm/geometric.hpp>

namespace qb::Palvo {

void AutoMoveComponent::Start() {
  // Must come first: front() below needs a non-empty list with a valid first entry.
  if (!Validate()) return;
  eng::Transform* parent = pointList.front()->parent();
  eng::GameObject* start = eng::GameObject::Create("Point_0", parent);
  start->transform()->set_position(transform()->position());
  // Because the start point goes last, index n - 1 means "home" throughout Walk and back() does in
  // ResetData.
  pointList.emplace_back(start->transform());
  if (startMove && !is_walk) Move();
}

bool AutoMoveComponent::Validate() {
  if (pointList.empty()) {
    eng::Log::Error("你还没有载入移动点列表");
    return false;
  }
  for (const auto& point : pointList) {
    if (!point) {
      eng::Log::Error(gameObject()->name() + "物体里，移动列表有null值，请检查");
      return false;
    }
  }
  // Walk clamps its index to size() - 1, which would wrap around for an empty list.
  if (isCustome && easeTypeList.empty()) {
    eng::Log::Error("你还没有载入自定义曲线列表");
    return false;
  }
  if (isCustome && speedList.empty()) {
    eng::Log::Error("你还没有载入自定义速度列表");
    return false;
  }
  return true;
}

void AutoMoveComponent::Move() {
  if (is_walk) return;
  is_walk = true;
  is_walked = true;
  Walk(true);
}

void AutoMoveComponent::Walk(bool forward) {
  const int n = static_cast<int>(pointList.size());
  if (n == 0) return;
  i += (loopType == LoopType::BackAndForth && !forward) ? -1 : 1;
  if (IsLoop) {
    switch (loopType) {
      case LoopType::Closed:
        if (i >= n) i = 0;
        break;
      case LoopType::BackAndForth:
        // With three waypoints plus the start, n is 4 and the indices run 0, 1, 2, 1, 0, 3, then 0
        // again. Stepping onto 3 from 2 is turned into 1, so the far end is not visited twice.
        if (backAndForthStep == 1 && i == n - 1) {
          forward = false;
          backAndForthStep = 2;
          i -= 2;
        } else if (backAndForthStep == 2 && i == -1) {
          i = n - 1;
          backAndForthStep = 3;
          forward = true;
        } else if (backAndForthStep == 3 && i == n) {
          i = 0;
          backAndForthStep = 1;
        }
        break;
      case LoopType::Replay:
        if (i == n - 1) {
          // Cleared first, since ResetData and Move both return at once while a walk is under way.
          is_walk = false;
          ResetData();
          Move();
          return;
        }
        break;
      case LoopType::Random:
        if (n > 1) i = RandomTool::RamdomRangeExcept(0, n, i);
        else i = 0;
        break;
    }
  } else if (i >= n - 1) {
    is_walk = false;
    return;
  }
  if (i < 0 || i >= n || !pointList[i]) {
    is_walk = false;
    return;
  }

  eng::Transform* target = pointList[i].get();
  const float d = glm::distance(transform()->position(), target->position());
  if (IsLookAt) {
    eng::DOLookAt(transform(), target->position(), lookAtDelayTime);
    if (showLog) eng::Log::Info("物体与目标点距离:" + std::to_string(d));
  }
  if (isCustome && loopType != LoopType::BackAndForth) {
    if (is_random_list) {
      randomID = eng::Random::Range(0, static_cast<int>(speedList.size()));
      speed = speedList[randomID];
      easeType = easeTypeList[eng::Random::Range(0, static_cast<int>(easeTypeList.size()))];
    } else {
      // A list shorter than the route repeats its last entry: with two speeds, legs 2 and up use
      // the second.
      speed = speedList[std::min<std::size_t>(i, speedList.size() - 1)];
      easeType = easeTypeList[std::min<std::size_t>(i, easeTypeList.size() - 1)];
    }
  }
  // A distance of 10 at speed 2 takes 5. A speed of zero or less gives a duration of 0 instead of
  // a division by zero.
  moveTime = speed > 0 ? d / speed : 0;
  glm::vec3 to = target->position();
  if (isLockY) to.y = transform()->position().y;
  eng::DOMove(transform(), to, moveTime).SetEase(easeType).SetId(this).OnComplete([this, forward] { Walk(forward); });
  if (showLog) eng::Log::Info(i == n - 1 ? std::string("移动到初始位置中") : "移动到第" + std::to_string(i + 1) + "个目标中");
}

void AutoMoveComponent::ResetData() {
  if (is_walk || pointList.empty() || !pointList.back()) return;
  transform()->set_position(pointList.back()->position());
  i = -1;
  is_walked = false;
}

void AutoMoveComponent::Pause() { eng::Tweens::Pause(this); }
void AutoMoveComponent::Resume() { eng::Tweens::Play(this); }

// i is kept, so a later Move heads for the point after the one whose leg was cut short.
void AutoMoveComponent::Stop() {
  eng::Tweens::Kill(this);
  is_walk = false;
  is_walked = false;
}

}  // namespace qb::Palvo
