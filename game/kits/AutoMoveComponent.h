#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace eng {
class Transform;
}

namespace qb::Palvo {

// Walks its object along waypoints, leg by leg, with a tween per leg; the
// route always ends where the object started (a point of its own is added
// there). Moves the bosses and the soldier's body; lives on the moved object.
class AutoMoveComponent : public eng::Component {
 public:
  enum class LoopType { Closed = 0, BackAndForth = 1, Replay = 2, Random = 3 };

  bool startMove = true;
  float speed = 2;
  eng::Ease easeType = eng::Ease::Linear;
  bool isLockY = true;
  bool IsLookAt = true;
  float lookAtDelayTime = 1;
  bool IsLoop = false;
  LoopType loopType = LoopType::Closed;
  std::vector<eng::Ref<eng::Transform>> pointList;
  bool isCustome = false;
  std::vector<eng::Ease> easeTypeList;
  std::vector<float> speedList;
  bool is_random_list = false;
  bool showLog = false;
  int backAndForthStep = 1;
  int randomID = 0;
  int i = -1;
  float moveTime = 0;
  bool is_walk = false;
  bool is_walked = false;

  void Start() override;

  // Starts a walk unless one is under way.
  void Move();
  // Back to the start point, ready for a new walk (not during a walk).
  void ResetData();
  // Each mover's leg tween has the mover itself as its id, so these act on
  // this mover's leg only: stopping one mover leaves the others walking.
  void Pause();
  void Resume();
  void Stop();

 private:
  bool Validate();
  void Walk(bool forward);
};

}  // namespace qb::Palvo
