/*
 * Moves an object along the path points of a map piece, then on to the piece's exit and into the
 * next piece. InitPlayerMovemet loads the path, and GetNextPointData sets the target, speed and
 * turn rate of a leg. SearchRoad then picks one of three stages from pathIndex: walking to a
 * point, heading for the exit, or standing at the end of the last piece. SpawnPlayer needs
 * PathFinding to have run first, since that is where the start point is found.
 */
#include "game/player/RailWalker.h"

#include "game/level/MapRoot.h"
#include "game/level/MapMgr.h"
#include "game/level/PathPoint.h"
#include "game/level/PathWay.h"
#include "game/player/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace qb {

namespace {

constexpr float kArriveDistance = 0.1f;

// Stops on the target instead of overshooting: from 0 towards 10, a step of 3 gives 3 and a step
// of 12 gives 10. The zero-length test keeps the division below from producing NaN.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= maxStep || length == 0.0f) return to;
  return from + d / length * maxStep;
}

// The angle between two rotations, in degrees.
float Angle(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
  // keeps rounding from pushing acos out of its range.
  const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(dot));
}

// The step becomes a slerp fraction: for rotations 90 degrees apart and a limit of 30, it goes a
// third of the way.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

PathPoint* RailWalker::TargetPoint() const {
  if (pathIndex < 0 || pathIndex >= PointCount()) return nullptr;
  return curPathWay[pathIndex].get();
}

bool RailWalker::IsFinalPiece() const { return CurMap && CurMap->finalMap; }

void RailWalker::InitPlayerMovemet() {
  // Must come before PathFinding, which replaces the index with debugIndex when pathDebug is on.
  pathIndex = 0;
  getPath = PathFinding();
  if (eng::Camera* camera = eng::Camera::main()) cameraShake = camera->GetComponent<CameraShake>();
  GetNextPointData();
}

bool RailWalker::PathFinding() {
  curPathWay.clear();
  if (CurMap)
    if (PathWay* way = CurMap->FindPathWay()) curPathWay = way->pathWayArray;
  if (curPathWay.empty()) return false;
  if (pathDebug) {
    pathIndex = debugIndex;
    PathPoint* point = TargetPoint();
    playerSpawnPoint = point ? point->transform() : nullptr;
  } else {
    // If several points are marked isStart, the last one in the path wins. With none the spawn
    // point stays null and SpawnPlayer leaves the walker where it is.
    playerSpawnPoint = nullptr;
    for (const auto& point : curPathWay)
      if (point && point->isStart) playerSpawnPoint = point->transform();
  }
  return true;
}

void RailWalker::SpawnPlayer() {
  if (!playerSpawnPoint) return;
  const glm::vec3 position = playerSpawnPoint->position();
  transform()->set_position(position);
  transform()->LookAt(position + playerSpawnPoint->forward());
}

void RailWalker::GetNextPointData() {
  PathPoint* target = TargetPoint();
  if (!target) return;
  curPosition = target->transform()->position();
  curRotation = target->transform()->rotation();
  curSpeed = target->moveSpeed * SpeedFactor();
  SetSway(curSpeed / 6.0f);
  // The turn is spread over the whole leg so it ends on arrival.
  const float distance = glm::distance(transform()->position(), curPosition);
  const float angle = Angle(curRotation, transform()->rotation());
  // A 90 degree turn over 12 units at speed 6 takes 2 seconds, so the rate is 45 degrees per
  // second. With no distance to cover, the rate is unlimited and the turn happens at once; with no
  // speed it is 0, which also avoids dividing by zero.
  if (distance <= 0.0f || curSpeed <= 0.0f)
    curRotateSpeed = curSpeed > 0.0f ? std::numeric_limits<float>::max() : 0.0f;
  else
    curRotateSpeed = angle / (distance / curSpeed);
}

void RailWalker::SearchRoad() {
  if (pathIndex < PointCount()) {
    MoveToTargerPoint();
    CheckArrive();
  } else if (!IsFinalPiece()) {
    ChangePathWay();
  } else {
    AtLevelEnd();
  }
}

void RailWalker::MoveToTargerPoint() {
  if (!allowMove) return;
  const float dt = eng::Time::deltaTime();
  eng::Transform* t = transform();
  t->set_position(MoveTowards(t->position(), curPosition, curSpeed * dt));
  t->set_rotation(RotateTowards(t->rotation(), curRotation, curRotateSpeed * dt));
}

void RailWalker::CheckArrive() {
  // Arrival counts from closer than 0.1 units and the walker is not snapped onto the point; the
  // next leg is measured from where it really stands.
  if (glm::distance(transform()->position(), curPosition) >= kArriveDistance) return;
  if (PathPoint* reached = TargetPoint()) ArrivedAt(*reached, pathIndex);
  ++pathIndex;
  if (pathIndex < PointCount()) {
    GetNextPointData();
  } else if (CurMap && CurMap->mapExit) {
    // The last point's height is added to the exit's own: an exit at (0, 0, 20) and a last point
    // at y 1.5 give (0, 1.5, 20).
    const PathPoint* last = curPathWay.back().get();
    const float lastY = last ? last->transform()->position().y : 0.0f;
    endPosition = CurMap->mapExit->position() + glm::vec3(0.0f, lastY, 0.0f);
  }
}

void RailWalker::ChangePathWay() {
  eng::Transform* t = transform();
  // curSpeed still holds the speed of the last leg here. This stretch does not look at allowMove
  // and leaves the rotation alone.
  t->set_position(MoveTowards(t->position(), endPosition, curSpeed * eng::Time::deltaTime()));
  if (glm::distance(t->position(), endPosition) >= kArriveDistance) return;
  // The switch of piece has to come before InitPlayerMovemet, which reads the path from CurMap.
  // The hook runs last so that it sees the new path and index.
  if (MapMgr* maps = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>()) maps->NextMap();
  InitPlayerMovemet();
  EnteredNextPiece();
}

}  // namespace qb
