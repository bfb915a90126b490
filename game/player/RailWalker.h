#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class Transform;
}

namespace qb {

class CameraShake;
class MapRoot;
class PathPoint;
class PlayerAnimation;

// Walks an object along the rail path of the current map piece, point to
// point, then to the piece's exit and into the next piece. The soldier's
// PlayerMovement and the path preview's MapMakePlayerMove are both this walk;
// they differ only in the hooks below (speed factor, sway, fight stops, the
// third-person switch, what the end of the last piece does).
class RailWalker : public eng::Component {
 public:
  eng::Ref<PlayerAnimation> walkAnim;
  float speedBase = 1;
  eng::Ref<MapRoot> CurMap;
  std::vector<eng::Ref<PathPoint>> curPathWay;
  int pathIndex = 0;
  bool pathDebug = false;
  int debugIndex = 0;
  eng::Ref<eng::Transform> playerSpawnPoint;
  bool endSearch = false;
  bool getPath = false;
  eng::Ref<CameraShake> cameraShake;
  glm::vec3 curPosition{0.0f};
  glm::quat curRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float curSpeed = 0;
  glm::vec3 endPosition{0.0f};
  float curRotateSpeed = 0;
  bool sendmovemsg = false;
  bool allowMove = true;

  // Reads the current piece's path and aims at its first target point.
  void InitPlayerMovemet();
  // Puts the walker on the start point (position and forward direction).
  void SpawnPlayer();
  // One frame of walking.
  void SearchRoad();
  bool PathFinding();
  void GetNextPointData();
  void MoveToTargerPoint();
  void CheckArrive();
  void ChangePathWay();

  // The target point, or null once past the last point of the path.
  PathPoint* TargetPoint() const;
  // The walk's state for the summary.
  int PointCount() const { return static_cast<int>(curPathWay.size()); }

  // Registers the walk's fields on a walker type.
  template <class T>
  static void RegisterFields(eng::TypeBuilder<T>& type);

 protected:
  // The factor on every point's speed.
  virtual float SpeedFactor() const { return 1.0f; }
  // The walking sway: its speed for a new leg, and on or off.
  virtual void SetSway(float /*speed*/) {}
  virtual void Sway(bool /*on*/) {}
  // A point was reached (before the index moves on).
  virtual void ArrivedAt(PathPoint& /*point*/, int /*index*/) {}
  // Every frame the walker stands past the last point of the last piece.
  virtual void AtLevelEnd() = 0;
  // After the walker moved to the next piece.
  virtual void EnteredNextPiece() {}
  virtual bool IsFinalPiece() const;
};

template <class T>
void RailWalker::RegisterFields(eng::TypeBuilder<T>& type) {
  type.template Field<eng::Ref<PlayerAnimation>>("walkAnim", &T::walkAnim)
      .template Field<float>("speedBase", &T::speedBase)
      .template Field<eng::Ref<MapRoot>>("CurMap", &T::CurMap)
      .template Field<std::vector<eng::Ref<PathPoint>>>("curPathWay", &T::curPathWay)
      .template Field<int>("pathIndex", &T::pathIndex)
      .template Field<bool>("pathDebug", &T::pathDebug)
      .template Field<int>("debugIndex", &T::debugIndex)
      .template Field<eng::Ref<eng::Transform>>("playerSpawnPoint", &T::playerSpawnPoint)
      .template Field<bool>("endSearch", &T::endSearch)
      .template Field<bool>("getPath", &T::getPath)
      .template Field<eng::Ref<CameraShake>>("cameraShake", &T::cameraShake)
      .template Field<glm::vec3>("curPosition", &T::curPosition)
      .template Field<glm::quat>("curRotation", &T::curRotation)
      .template Field<float>("curSpeed", &T::curSpeed)
      .template Field<glm::vec3>("endPosition", &T::endPosition)
      .template Field<float>("curRotateSpeed", &T::curRotateSpeed)
      .template Field<bool>("sendmovemsg", &T::sendmovemsg)
      .template Field<bool>("allowMove", &T::allowMove);
}

}  // namespace qb
