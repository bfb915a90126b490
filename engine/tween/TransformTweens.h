#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <initializer_list>
#include <span>
#include <vector>

namespace eng {

class Transform;

// How a rotation tween turns. Fast: the shortest way to the end rotation.
// FastBeyond360: through the Euler angles as given, so 360 is a full turn.
// LocalAxisAdd / WorldAxisAdd: by the given Euler angles about the local or
// world axes, added on top of whatever else turns the transform.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// For look-at tweens: Y turns about the vertical axis only.
enum class AxisConstraint { None, X, Y, Z };

// Every tween here is bound to the transform it drives (kill by target finds
// it; it ends silently when the transform's object is destroyed).

Tween DOMove(Transform* t, const glm::vec3& to, float duration, bool snapping = false);
Tween DOMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween DOMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween DOMoveZ(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMove(Transform* t, const glm::vec3& to, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform* t, float to, float duration, bool snapping = false);
// Relative moves added on top of other moves of the same transform.
Tween DOBlendableMoveBy(Transform* t, const glm::vec3& by, float duration);
Tween DOBlendableLocalMoveBy(Transform* t, const glm::vec3& by, float duration);

// Along the points, starting from where the transform is when the tween starts.
// The points are copied into the tween; a few of them are kept without
// allocating.
Tween DOPath(Transform* t, std::span<const glm::vec3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Transform* t, std::span<const glm::vec3> waypoints, float duration,
                  PathType type = PathType::Linear, int resolution = 10);
Tween DOPath(Transform* t, std::initializer_list<glm::vec3> waypoints, float duration,
             PathType type = PathType::Linear, int resolution = 10);
Tween DOLocalPath(Transform* t, std::initializer_list<glm::vec3> waypoints, float duration,
                  PathType type = PathType::Linear, int resolution = 10);

// Euler angles in degrees.
Tween DORotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, const glm::quat& to, float duration);
Tween DOLocalRotateQuaternion(Transform* t, const glm::quat& to, float duration);
// Turns to face a world point (the facing is worked out when the tween starts).
Tween DOLookAt(Transform* t, const glm::vec3& towards, float duration, AxisConstraint constraint = AxisConstraint::None,
               const glm::vec3& up = {0, 1, 0});

Tween DOScale(Transform* t, const glm::vec3& to, float duration);
Tween DOScale(Transform* t, float to, float duration);
Tween DOScaleX(Transform* t, float to, float duration);
Tween DOScaleY(Transform* t, float to, float duration);
Tween DOScaleZ(Transform* t, float to, float duration);

// Shakes the local position (or rotation, in degrees) and ends where it began.
// `vibrato` kicks a second; `randomness` (0..180 degrees) turns each kick
// away from straight back; with `fadeOut` the kicks die down to nothing.
// Shakes are linear unless an ease is set.
Tween DOShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

namespace detail {
// How many kicks a shake makes.
int ShakeKicks(float duration, int vibrato);
// Writes a shake's `kicks` offsets (at least 2) to out, the last one zero.
void FillShakeOffsets(glm::vec3* out, int kicks, const glm::vec3& strength, float randomness, bool fadeOut);
// The offsets a shake passes through, the last one zero. Exposed for tests.
std::vector<glm::vec3> ShakeOffsets(float duration, const glm::vec3& strength, int vibrato, float randomness,
                                    bool fadeOut);
}  // namespace detail

}  // namespace eng
