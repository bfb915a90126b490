#include "engine/tween/TransformTweens.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/ValueTweens.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {
namespace {

using Vec3Get = std::function<glm::vec3()>;
using Vec3Set = std::function<void(const glm::vec3&)>;

Vec3Get WorldPosition(Transform* t) {
  return [t] { return t->position(); };
}
Vec3Set SetWorldPosition(Transform* t) {
  return [t](const glm::vec3& p) { t->set_position(p); };
}
Vec3Get LocalPosition(Transform* t) {
  return [t] { return t->localPosition(); };
}
Vec3Set SetLocalPosition(Transform* t) {
  return [t](const glm::vec3& p) { t->set_localPosition(p); };
}

// One axis of a vector property as a float tween, leaving the others alone.
Tween AxisTween(Transform* t, Vec3Get get, Vec3Set set, int axis, float to, float duration, bool snapping) {
  Tween tween = DOTo<float>(
      t, [get, axis] { return get()[axis]; },
      [get, set, axis](const float& v) {
        glm::vec3 p = get();
        p[axis] = v;
        set(p);
      },
      to, duration);
  return tween.SetSnapping(snapping);
}

class RotationTweener final : public detail::TweenCore {
 public:
  std::function<glm::quat()> get;
  std::function<void(const glm::quat&)> set;
  RotateMode mode = RotateMode::Fast;
  glm::vec3 euler{0};
  std::optional<glm::quat> endRotation;
  std::function<glm::quat()> endAtStart;

 protected:
  void Startup() override {
    start_ = get();
    lastOffset_ = 0;
    if (endAtStart) {
      end_ = endAtStart();
      eulerPath_ = false;
      return;
    }
    if (endRotation) {
      end_ = *endRotation;
      eulerPath_ = false;
      return;
    }
    eulerPath_ = mode == RotateMode::FastBeyond360 || (mode == RotateMode::Fast && relative);
    if (mode == RotateMode::Fast && !relative) end_ = Transform::Euler(euler);
    if (eulerPath_) {
      startEuler_ = Transform::ToEuler(start_);
      change_ = relative ? euler : euler - startEuler_;
    }
  }

  void Render(int loop, float progress, float) override {
    const float loops = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    if (mode == RotateMode::LocalAxisAdd || mode == RotateMode::WorldAxisAdd) {
      if (endRotation || endAtStart) return;
      const float offset = progress + loops;
      const glm::quat step = Transform::Euler(euler * (offset - lastOffset_));
      lastOffset_ = offset;
      set(mode == RotateMode::LocalAxisAdd ? get() * step : step * get());
      return;
    }
    if (eulerPath_) {
      set(Transform::Euler(startEuler_ + change_ * (progress + loops)));
      return;
    }
    set(glm::slerp(start_, end_, progress));
  }

 private:
  glm::quat start_{1, 0, 0, 0}, end_{1, 0, 0, 0};
  glm::vec3 startEuler_{0}, change_{0};
  bool eulerPath_ = false;
  float lastOffset_ = 0;
};

Tween MakeRotation(Transform* t, bool local, RotateMode mode, const glm::vec3& euler,
                   std::optional<glm::quat> endRotation, float duration) {
  auto core = std::make_shared<RotationTweener>();
  if (local) {
    core->get = [t] { return t->localRotation(); };
    core->set = [t](const glm::quat& q) { t->set_localRotation(q); };
  } else {
    core->get = [t] { return t->rotation(); };
    core->set = [t](const glm::quat& q) { t->set_rotation(q); };
  }
  core->mode = mode;
  core->euler = euler;
  core->endRotation = endRotation;
  core->duration = duration;
  core->target = t->lifeline();
  return Tweens::Add(std::move(core));
}

class PathTweener final : public detail::TweenCore {
 public:
  Vec3Get get;
  Vec3Set set;
  std::vector<glm::vec3> waypoints;
  PathType type = PathType::Linear;
  int resolution = 10;

 protected:
  void Startup() override {
    std::vector<glm::vec3> points;
    const glm::vec3 start = get();
    points.push_back(start);
    for (const auto& p : waypoints) points.push_back(relative ? start + p : p);
    path_ = TweenPath(std::move(points), type, resolution);
  }
  void Render(int loop, float progress, float) override {
    glm::vec3 p = path_.At(progress);
    if (loopType == LoopType::Incremental && !path_.points().empty())
      p += (path_.points().back() - path_.points().front()) * static_cast<float>(loop);
    set(snapping ? glm::round(p) : p);
  }

 private:
  TweenPath path_;
};

Tween MakePath(Transform* t, Vec3Get get, Vec3Set set, std::vector<glm::vec3> waypoints, float duration,
               PathType type, int resolution) {
  auto core = std::make_shared<PathTweener>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->waypoints = std::move(waypoints);
  core->type = type;
  core->resolution = resolution;
  core->duration = duration;
  core->target = t->lifeline();
  return Tweens::Add(std::move(core));
}

glm::vec3 RandomDirection() {
  for (;;) {
    glm::vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    const float l2 = glm::length2(v);
    if (l2 > 1e-4f && l2 <= 1.0f) return v / std::sqrt(l2);
  }
}

// Straight back from `v`, turned by up to `maxDegrees` about a random axis.
glm::vec3 TurnBack(const glm::vec3& v, float maxDegrees) {
  const glm::vec3 back = -v;
  if (maxDegrees <= 0) return back;
  glm::vec3 axis;
  do {
    axis = glm::cross(back, RandomDirection());
  } while (glm::length2(axis) < 1e-6f);
  const float angle = glm::radians(Random::Range(-maxDegrees, maxDegrees));
  return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
}

class ShakeTweener final : public detail::TweenCore {
 public:
  std::function<void()> capture;
  std::function<void(const glm::vec3& offset, bool snap)> apply;
  glm::vec3 strength{1};
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;

 protected:
  void Startup() override {
    capture();
    offsets_ = detail::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut);
  }
  void Render(int, float progress, float) override {
    if (progress >= 1.0f || offsets_.empty()) {
      apply(glm::vec3(0), false);
      return;
    }
    const float n = static_cast<float>(offsets_.size());
    const float at = std::max(0.0f, progress) * n;
    const int k = std::min(static_cast<int>(at), static_cast<int>(offsets_.size()) - 1);
    const glm::vec3 from = k == 0 ? glm::vec3(0) : offsets_[k - 1];
    apply(from + (offsets_[k] - from) * (at - static_cast<float>(k)), snapping);
  }

 private:
  std::vector<glm::vec3> offsets_;
};

}  // namespace

namespace detail {
std::vector<glm::vec3> ShakeOffsets(float duration, const glm::vec3& strength, int vibrato, float randomness,
                                    bool fadeOut) {
  const int kicks = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<glm::vec3> out(kicks, glm::vec3(0));
  glm::vec3 direction = RandomDirection();
  for (int k = 0; k < kicks - 1; ++k) {
    if (k > 0) direction = TurnBack(direction, randomness);
    const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(kicks - 1) : 1.0f;
    out[k] = direction * strength * fade;
  }
  return out;
}
}  // namespace detail

Tween DOMove(Transform* t, const glm::vec3& to, float duration, bool snapping) {
  return DOTo<glm::vec3>(t, WorldPosition(t), SetWorldPosition(t), to, duration).SetSnapping(snapping);
}
Tween DOMoveX(Transform* t, float to, float d, bool s) { return AxisTween(t, WorldPosition(t), SetWorldPosition(t), 0, to, d, s); }
Tween DOMoveY(Transform* t, float to, float d, bool s) { return AxisTween(t, WorldPosition(t), SetWorldPosition(t), 1, to, d, s); }
Tween DOMoveZ(Transform* t, float to, float d, bool s) { return AxisTween(t, WorldPosition(t), SetWorldPosition(t), 2, to, d, s); }

Tween DOLocalMove(Transform* t, const glm::vec3& to, float duration, bool snapping) {
  return DOTo<glm::vec3>(t, LocalPosition(t), SetLocalPosition(t), to, duration).SetSnapping(snapping);
}
Tween DOLocalMoveX(Transform* t, float to, float d, bool s) { return AxisTween(t, LocalPosition(t), SetLocalPosition(t), 0, to, d, s); }
Tween DOLocalMoveY(Transform* t, float to, float d, bool s) { return AxisTween(t, LocalPosition(t), SetLocalPosition(t), 1, to, d, s); }
Tween DOLocalMoveZ(Transform* t, float to, float d, bool s) { return AxisTween(t, LocalPosition(t), SetLocalPosition(t), 2, to, d, s); }

Tween DOBlendableMoveBy(Transform* t, const glm::vec3& by, float duration) {
  return DOBlendableBy<glm::vec3>(t, WorldPosition(t), SetWorldPosition(t), by, duration);
}
Tween DOBlendableLocalMoveBy(Transform* t, const glm::vec3& by, float duration) {
  return DOBlendableBy<glm::vec3>(t, LocalPosition(t), SetLocalPosition(t), by, duration);
}

Tween DOPath(Transform* t, std::vector<glm::vec3> waypoints, float duration, PathType type, int resolution) {
  return MakePath(t, WorldPosition(t), SetWorldPosition(t), std::move(waypoints), duration, type, resolution);
}
Tween DOLocalPath(Transform* t, std::vector<glm::vec3> waypoints, float duration, PathType type, int resolution) {
  return MakePath(t, LocalPosition(t), SetLocalPosition(t), std::move(waypoints), duration, type, resolution);
}

Tween DORotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode) {
  return MakeRotation(t, false, mode, euler, std::nullopt, duration);
}
Tween DOLocalRotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode) {
  return MakeRotation(t, true, mode, euler, std::nullopt, duration);
}
Tween DORotateQuaternion(Transform* t, const glm::quat& to, float duration) {
  return MakeRotation(t, false, RotateMode::Fast, glm::vec3(0), to, duration);
}
Tween DOLocalRotateQuaternion(Transform* t, const glm::quat& to, float duration) {
  return MakeRotation(t, true, RotateMode::Fast, glm::vec3(0), to, duration);
}

Tween DOLookAt(Transform* t, const glm::vec3& towards, float duration, AxisConstraint constraint, const glm::vec3& up) {
  auto core = std::make_shared<RotationTweener>();
  core->get = [t] { return t->rotation(); };
  core->set = [t](const glm::quat& q) { t->set_rotation(q); };
  core->endAtStart = [t, towards, constraint, up] {
    glm::vec3 point = towards;
    const glm::vec3 from = t->position();
    if (constraint == AxisConstraint::Y) point.y = from.y;
    if (constraint == AxisConstraint::X) point.x = from.x;
    if (constraint == AxisConstraint::Z) point.z = from.z;
    const glm::quat before = t->rotation();
    t->LookAt(point, up);
    const glm::quat facing = t->rotation();
    t->set_rotation(before);
    return facing;
  };
  core->duration = duration;
  core->target = t->lifeline();
  return Tweens::Add(std::move(core));
}

Tween DOScale(Transform* t, const glm::vec3& to, float duration) {
  return DOTo<glm::vec3>(
      t, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->set_localScale(s); }, to, duration);
}
Tween DOScale(Transform* t, float to, float duration) { return DOScale(t, glm::vec3(to), duration); }

namespace {
Tween ScaleAxis(Transform* t, int axis, float to, float duration) {
  return AxisTween(
      t, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->set_localScale(s); }, axis, to, duration,
      false);
}
}  // namespace
Tween DOScaleX(Transform* t, float to, float d) { return ScaleAxis(t, 0, to, d); }
Tween DOScaleY(Transform* t, float to, float d) { return ScaleAxis(t, 1, to, d); }
Tween DOScaleZ(Transform* t, float to, float d) { return ScaleAxis(t, 2, to, d); }

namespace {
// A shake of `t` with its settings; the caller says what it captures and applies.
std::shared_ptr<ShakeTweener> MakeShake(Transform* t, float duration, const glm::vec3& strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
  auto core = std::make_shared<ShakeTweener>();
  core->strength = strength;
  core->vibrato = vibrato;
  core->randomness = randomness;
  core->fadeOut = fadeOut;
  core->snapping = snapping;
  core->duration = duration;
  core->ease = Ease::Linear;
  core->target = t->lifeline();
  return core;
}
}  // namespace

Tween DOShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  auto core = MakeShake(t, duration, strength, vibrato, randomness, snapping, fadeOut);
  auto origin = std::make_shared<glm::vec3>(0);
  core->capture = [t, origin] { *origin = t->localPosition(); };
  core->apply = [t, origin](const glm::vec3& offset, bool snap) {
    const glm::vec3 p = *origin + offset;
    t->set_localPosition(snap ? glm::round(p) : p);
  };
  return Tweens::Add(std::move(core));
}
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  return DOShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween DOShakeRotation(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                      bool fadeOut) {
  auto core = MakeShake(t, duration, strength, vibrato, randomness, false, fadeOut);
  auto origin = std::make_shared<glm::quat>(1, 0, 0, 0);
  core->capture = [t, origin] { *origin = t->localRotation(); };
  core->apply = [t, origin](const glm::vec3& offset, bool) { t->set_localRotation(*origin * Transform::Euler(offset)); };
  return Tweens::Add(std::move(core));
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace eng
