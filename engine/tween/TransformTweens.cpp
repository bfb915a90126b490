/*
 * Builds the tweens that drive a Transform: moves, paths, rotations, scales and shakes. Plain
 * vectors and single axes go through getter and setter pairs given to DOTo, while rotations, paths
 * and shakes have cores of their own that are filled in here and handed to Tweens. Those cores
 * read the transform in Startup, not when the factory is called, so a tween queued behind another
 * begins where that one left off. Render then turns progress into the value to write.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenStorage.h"
#include "engine/tween/ValueTweens.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {
namespace {

using Vec3Get = std::function<glm::vec3()>;
using Vec3Set = std::function<void(const glm::vec3&)>;

// The vector properties of a transform a tween can drive. Naming the
// property, rather than wrapping a getter, keeps each tween's functions
// small enough to sit inside them instead of on the heap.
enum class Vec3Property : unsigned char { Position, LocalPosition, LocalScale };

glm::vec3 Read(const Transform* t, Vec3Property p) {
  switch (p) {
    case Vec3Property::Position: return t->position();
    case Vec3Property::LocalPosition: return t->localPosition();
    case Vec3Property::LocalScale: return t->localScale();
  }
  return glm::vec3(0);
}

void Write(Transform* t, Vec3Property p, const glm::vec3& v) {
  switch (p) {
    case Vec3Property::Position: t->set_position(v); break;
    case Vec3Property::LocalPosition: t->set_localPosition(v); break;
    case Vec3Property::LocalScale: t->set_localScale(v); break;
  }
}

Vec3Get Getter(Transform* t, Vec3Property p) {
  return [t, p] { return Read(t, p); };
}
Vec3Set Setter(Transform* t, Vec3Property p) {
  return [t, p](const glm::vec3& v) { Write(t, p, v); };
}

// One axis of a vector property as a float tween, leaving the others alone.
Tween AxisTween(Transform* t, Vec3Property property, int axis, float to, float duration, bool snapping) {
  // Each write reads the whole vector afresh and replaces one component, so a DOMoveX and a
  // DOMoveY on the same transform can run side by side without undoing each other.
  Tween tween = DOTo<float>(
      t, [t, property, axis] { return Read(t, property)[axis]; },
      [t, property, axis](const float& v) {
        glm::vec3 p = Read(t, property);
        p[axis] = v;
        Write(t, property, p);
      },
      to, duration);
  return tween.SetSnapping(snapping);
}

// Turns a transform in one of three ways: a slerp to a fixed end rotation, Euler angles that run
// in a straight line, or small steps added to the current rotation. Startup settles the first two;
// the steps follow from mode. A look-at wins over endRotation, and endRotation over euler.
class RotationTweener final : public detail::TweenCore {
 public:
  std::function<glm::quat()> get;
  std::function<void(const glm::quat&)> set;
  RotateMode mode = RotateMode::Fast;
  glm::vec3 euler{0};
  std::optional<glm::quat> endRotation;
  // A look-at: the facing towards `towards` is worked out when the tween starts.
  bool lookAt = false;
  glm::vec3 towards{0}, up{0, 1, 0};
  AxisConstraint constraint = AxisConstraint::None;
  Transform* turned = nullptr;

 protected:
  void Startup() override {
    start_ = get();
    lastOffset_ = 0;
    if (lookAt) {
      end_ = Facing();
      eulerPath_ = false;
      return;
    }
    if (endRotation) {
      end_ = *endRotation;
      eulerPath_ = false;
      return;
    }
    // These cases run through angles because a slerp takes the shorter arc and cannot make a full
    // turn. From a y of 30, FastBeyond360 to 390 gives a change of 360, one whole turn. A relative
    // tween uses its angles as the change directly.
    eulerPath_ = mode == RotateMode::FastBeyond360 || (mode == RotateMode::Fast && relative);
    if (mode == RotateMode::Fast && !relative) end_ = Transform::Euler(euler);
    if (eulerPath_) {
      startEuler_ = Transform::ToEuler(start_);
      change_ = relative ? euler : euler - startEuler_;
    }
  }

  void Render(int loop, float progress, float) override {
    // Incremental loops carry on from the turns already made: with a change of 90 degrees, halfway
    // through loop 2 the factor is 2.5 and the turn 225 degrees.
    const float loops = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    if (mode == RotateMode::LocalAxisAdd || mode == RotateMode::WorldAxisAdd) {
      if (endRotation || lookAt) return;
      const float offset = progress + loops;
      // Applies only the part since the last render to the rotation as it now is, which keeps
      // turns made by others. With a y of 90, going from progress 0.25 to 0.5 adds 22.5 degrees.
      // Multiplying on the right turns about the transform's own axes, on the left about those of
      // the space get and set work in.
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
  // Lets LookAt work out the facing on the transform itself, then puts the old rotation back so
  // that the tween does not jump to its end. It needs `turned` to be set, and its result is a
  // world rotation, so get and set must be the world pair.
  glm::quat Facing() const {
    glm::vec3 point = towards;
    const glm::vec3 from = turned->position();
    // Taking over the transform's own coordinate removes any slope along that axis: with Y, a
    // transform at (0, 1, 0) told to face (5, 4, 0) aims at (5, 1, 0).
    if (constraint == AxisConstraint::Y) point.y = from.y;
    if (constraint == AxisConstraint::X) point.x = from.x;
    if (constraint == AxisConstraint::Z) point.z = from.z;
    const glm::quat before = turned->rotation();
    turned->LookAt(point, up);
    const glm::quat facing = turned->rotation();
    turned->set_rotation(before);
    return facing;
  }

  glm::quat start_{1, 0, 0, 0}, end_{1, 0, 0, 0};
  glm::vec3 startEuler_{0}, change_{0};
  bool eulerPath_ = false;
  float lastOffset_ = 0;
};

Tween MakeRotation(Transform* t, bool local, RotateMode mode, const glm::vec3& euler,
                   std::optional<glm::quat> endRotation, float duration) {
  auto core = detail::MakeCore<RotationTweener>();
  // Both lambdas are chosen together because the rotation read at the start and the one written
  // must be in the same space.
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

// Follows a path whose first point is where the transform stands at the start. The waypoints are
// kept as given until Startup, when that place is known and relative ones can be added to it.
class PathTweener final : public detail::TweenCore {
 public:
  Vec3Get get;
  Vec3Set set;
  InlineList<glm::vec3, TweenPath::kInlinePoints> waypoints;
  PathType type = PathType::Linear;
  int resolution = 10;

 protected:
  void Startup() override {
    const glm::vec3 start = get();
    // One more than the waypoints, for the start point. Short paths gather their points on the
    // stack and longer ones in a vector; the shared lambda fills both alike.
    const std::size_t count = waypoints.size() + 1;
    auto fill = [&](glm::vec3* points) {
      points[0] = start;
      for (std::size_t i = 1; i < count; ++i) points[i] = relative ? start + waypoints[i - 1] : waypoints[i - 1];
      path_ = TweenPath(std::span<const glm::vec3>(points, count), type, resolution);
    };
    if (count <= TweenPath::kInlinePoints) {
      std::array<glm::vec3, TweenPath::kInlinePoints> points;
      fill(points.data());
    } else {
      std::vector<glm::vec3> points(count);
      fill(points.data());
    }
  }
  void Render(int loop, float progress, float) override {
    glm::vec3 p = path_.At(progress);
    // Each Incremental loop is shifted by the distance from first to last point: a path from x 0
    // to 10 runs from 20 to 30 in loop 2. The check keeps back() and front() off an empty path.
    if (loopType == LoopType::Incremental && !path_.points().empty())
      p += (path_.points().back() - path_.points().front()) * static_cast<float>(loop);
    set(snapping ? glm::round(p) : p);
  }

 private:
  TweenPath path_;
};

Tween MakePath(Transform* t, Vec3Get get, Vec3Set set, std::span<const glm::vec3> waypoints, float duration,
               PathType type, int resolution) {
  auto core = detail::MakeCore<PathTweener>();
  core->get = std::move(get);
  core->set = std::move(set);
  // Copied because a braced list of waypoints is gone once the calling statement ends, before
  // Startup reads them.
  for (const glm::vec3& p : waypoints) core->waypoints.push_back(p);
  core->type = type;
  core->resolution = resolution;
  core->duration = duration;
  core->target = t->lifeline();
  return Tweens::Add(std::move(core));
}

// Draws points in a cube until one falls inside the unit sphere, which about half do (pi/6), so
// the cube's corners do not draw more directions their way. Points within 0.01 of the centre are
// refused too, since the result is divided by its length.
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
  // The cross product gives an axis at right angles to `back`, so the direction swings by the full
  // angle. It is drawn again when the random direction nearly lines up with `back`. `v` must not
  // be zero, or no axis would ever pass.
  do {
    axis = glm::cross(back, RandomDirection());
  } while (glm::length2(axis) < 1e-6f);
  const float angle = glm::radians(Random::Range(-maxDegrees, maxDegrees));
  return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
}

// The kicks of a shake sit in the core itself up to kInline of them (a
// shake a second of vibrato 10 to 40, the camera's and the arms'), so
// shaking every shot allocates nothing; longer shakes keep theirs apart.
class ShakeTweener final : public detail::TweenCore {
 public:
  static constexpr int kInline = 48;

  Transform* shaken = nullptr;
  bool rotation = false;
  glm::vec3 strength{1};
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;

 protected:
  void Startup() override {
    if (rotation) {
      originRotation_ = shaken->localRotation();
    } else {
      originPosition_ = shaken->localPosition();
    }
    kicks_ = detail::ShakeKicks(duration, vibrato);
    glm::vec3* out = inline_;
    // Two seconds at vibrato 30 make 60 kicks, more than the 48 held inline, so they go to more_.
    // Render repeats this test to find them.
    if (kicks_ > kInline) {
      more_.assign(static_cast<std::size_t>(kicks_), glm::vec3(0));
      out = more_.data();
    }
    detail::FillShakeOffsets(out, kicks_, strength, randomness, fadeOut);
  }
  void Render(int, float progress, float) override {
    const glm::vec3* offsets = kicks_ > kInline ? more_.data() : inline_;
    // The end writes a zero offset without snapping, so a transform that began at 0.3 returns to
    // 0.3 and not to a rounded 0.
    if (progress >= 1.0f || kicks_ <= 0) {
      Apply(glm::vec3(0), false);
      return;
    }
    // Progress is shared evenly between the kicks, each moving from the offset before it (zero for
    // the first) to its own. With 10 kicks, progress 0.25 gives 2.5: halfway from offsets[1] to
    // offsets[2]. The max covers eases that dip below 0, and the min keeps k in range if the
    // product rounds up to kicks_.
    const float n = static_cast<float>(kicks_);
    const float at = std::max(0.0f, progress) * n;
    const int k = std::min(static_cast<int>(at), kicks_ - 1);
    const glm::vec3 from = k == 0 ? glm::vec3(0) : offsets[k - 1];
    Apply(from + (offsets[k] - from) * (at - static_cast<float>(k)), snapping);
  }

 private:
  // Offsets are added to the origin stored in Startup, not to the current value, so kicks do not
  // pile up. Anything else that sets the same property during the shake is overwritten.
  void Apply(const glm::vec3& offset, bool snap) {
    if (rotation) {
      shaken->set_localRotation(originRotation_ * Transform::Euler(offset));
      return;
    }
    const glm::vec3 p = originPosition_ + offset;
    shaken->set_localPosition(snap ? glm::round(p) : p);
  }

  glm::vec3 originPosition_{0};
  glm::quat originRotation_{1, 0, 0, 0};
  int kicks_ = 0;
  glm::vec3 inline_[kInline];
  std::vector<glm::vec3> more_;
};

}  // namespace

namespace detail {
// The product is cut to a whole number, so 0.25 s at vibrato 10 gives 2.5 and then 2. The minimum
// of 2 leaves one real kick before the closing zero, however short the shake.
int ShakeKicks(float duration, int vibrato) {
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

void FillShakeOffsets(glm::vec3* out, int kicks, const glm::vec3& strength, float randomness, bool fadeOut) {
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  glm::vec3 direction = RandomDirection();
  for (int k = 0; k < kicks - 1; ++k) {
    if (k > 0) direction = TurnBack(direction, randomness);
    // With 5 kicks the fade runs 1, 0.75, 0.5, 0.25, and the fifth is the zero written after the
    // loop.
    const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(kicks - 1) : 1.0f;
    // Strength scales only what is written. `direction` keeps unit length for the next TurnBack,
    // even when strength is zero on some axis.
    out[k] = direction * strength * fade;
  }
  out[kicks - 1] = glm::vec3(0);
}

std::vector<glm::vec3> ShakeOffsets(float duration, const glm::vec3& strength, int vibrato, float randomness,
                                    bool fadeOut) {
  std::vector<glm::vec3> out(static_cast<std::size_t>(ShakeKicks(duration, vibrato)), glm::vec3(0));
  FillShakeOffsets(out.data(), static_cast<int>(out.size()), strength, randomness, fadeOut);
  return out;
}
}  // namespace detail

constexpr Vec3Property kWorld = Vec3Property::Position;
constexpr Vec3Property kLocal = Vec3Property::LocalPosition;

Tween DOMove(Transform* t, const glm::vec3& to, float duration, bool snapping) {
  return DOTo<glm::vec3>(t, Getter(t, kWorld), Setter(t, kWorld), to, duration).SetSnapping(snapping);
}
Tween DOMoveX(Transform* t, float to, float d, bool s) { return AxisTween(t, kWorld, 0, to, d, s); }
Tween DOMoveY(Transform* t, float to, float d, bool s) { return AxisTween(t, kWorld, 1, to, d, s); }
Tween DOMoveZ(Transform* t, float to, float d, bool s) { return AxisTween(t, kWorld, 2, to, d, s); }

Tween DOLocalMove(Transform* t, const glm::vec3& to, float duration, bool snapping) {
  return DOTo<glm::vec3>(t, Getter(t, kLocal), Setter(t, kLocal), to, duration).SetSnapping(snapping);
}
Tween DOLocalMoveX(Transform* t, float to, float d, bool s) { return AxisTween(t, kLocal, 0, to, d, s); }
Tween DOLocalMoveY(Transform* t, float to, float d, bool s) { return AxisTween(t, kLocal, 1, to, d, s); }
Tween DOLocalMoveZ(Transform* t, float to, float d, bool s) { return AxisTween(t, kLocal, 2, to, d, s); }

Tween DOBlendableMoveBy(Transform* t, const glm::vec3& by, float duration) {
  return DOBlendableBy<glm::vec3>(t, Getter(t, kWorld), Setter(t, kWorld), by, duration);
}
Tween DOBlendableLocalMoveBy(Transform* t, const glm::vec3& by, float duration) {
  return DOBlendableBy<glm::vec3>(t, Getter(t, kLocal), Setter(t, kLocal), by, duration);
}

Tween DOPath(Transform* t, std::span<const glm::vec3> waypoints, float duration, PathType type, int resolution) {
  return MakePath(t, Getter(t, kWorld), Setter(t, kWorld), waypoints, duration, type, resolution);
}
Tween DOLocalPath(Transform* t, std::span<const glm::vec3> waypoints, float duration, PathType type,
                  int resolution) {
  return MakePath(t, Getter(t, kLocal), Setter(t, kLocal), waypoints, duration, type, resolution);
}
Tween DOPath(Transform* t, std::initializer_list<glm::vec3> waypoints, float duration, PathType type,
             int resolution) {
  return DOPath(t, std::span<const glm::vec3>(waypoints.begin(), waypoints.size()), duration, type, resolution);
}
Tween DOLocalPath(Transform* t, std::initializer_list<glm::vec3> waypoints, float duration, PathType type,
                  int resolution) {
  return DOLocalPath(t, std::span<const glm::vec3>(waypoints.begin(), waypoints.size()), duration, type,
                     resolution);
}

Tween DORotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode) {
  return MakeRotation(t, false, mode, euler, std::nullopt, duration);
}
Tween DOLocalRotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode) {
  return MakeRotation(t, true, mode, euler, std::nullopt, duration);
}
// Given an end rotation and Fast, Startup takes that rotation and Render slerps to it; the zero
// Euler angles are not used.
Tween DORotateQuaternion(Transform* t, const glm::quat& to, float duration) {
  return MakeRotation(t, false, RotateMode::Fast, glm::vec3(0), to, duration);
}
Tween DOLocalRotateQuaternion(Transform* t, const glm::quat& to, float duration) {
  return MakeRotation(t, true, RotateMode::Fast, glm::vec3(0), to, duration);
}

// Uses the world rotation, to match what Facing returns. The point is stored by value, so the
// tween does not follow something that moves away from it.
Tween DOLookAt(Transform* t, const glm::vec3& towards, float duration, AxisConstraint constraint, const glm::vec3& up) {
  auto core = detail::MakeCore<RotationTweener>();
  core->get = [t] { return t->rotation(); };
  core->set = [t](const glm::quat& q) { t->set_rotation(q); };
  core->lookAt = true;
  core->towards = towards;
  core->up = up;
  core->constraint = constraint;
  core->turned = t;
  core->duration = duration;
  core->target = t->lifeline();
  return Tweens::Add(std::move(core));
}

Tween DOScale(Transform* t, const glm::vec3& to, float duration) {
  return DOTo<glm::vec3>(t, Getter(t, Vec3Property::LocalScale), Setter(t, Vec3Property::LocalScale), to, duration);
}
Tween DOScale(Transform* t, float to, float duration) { return DOScale(t, glm::vec3(to), duration); }

namespace {
Tween ScaleAxis(Transform* t, int axis, float to, float duration) {
  return AxisTween(t, Vec3Property::LocalScale, axis, to, duration, false);
}
}  // namespace
Tween DOScaleX(Transform* t, float to, float d) { return ScaleAxis(t, 0, to, d); }
Tween DOScaleY(Transform* t, float to, float d) { return ScaleAxis(t, 1, to, d); }
Tween DOScaleZ(Transform* t, float to, float d) { return ScaleAxis(t, 2, to, d); }

namespace {
// A shake of `t` with its settings, of its local position or rotation.
Tween MakeShake(Transform* t, bool rotation, float duration, const glm::vec3& strength, int vibrato,
                float randomness, bool snapping, bool fadeOut) {
  auto core = detail::MakeCore<ShakeTweener>();
  core->shaken = t;
  core->rotation = rotation;
  core->strength = strength;
  core->vibrato = vibrato;
  core->randomness = randomness;
  core->fadeOut = fadeOut;
  core->snapping = snapping;
  core->duration = duration;
  // Linear spaces the kicks evenly in time. Under OutQuad, progress is already 0.75 at half time,
  // so three quarters of the kicks would crowd into the first half.
  core->ease = Ease::Linear;
  core->target = t->lifeline();
  return Tweens::Add(std::move(core));
}
}  // namespace

Tween DOShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  return MakeShake(t, false, duration, strength, vibrato, randomness, snapping, fadeOut);
}
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  return DOShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween DOShakeRotation(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                      bool fadeOut) {
  // The offsets serve as Euler angles on the local rotation, where Apply does no snapping, hence
  // the false.
  return MakeShake(t, true, duration, strength, vibrato, randomness, false, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace eng
