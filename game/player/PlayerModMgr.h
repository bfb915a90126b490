#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}

namespace qb {

class NotificationArgs;
class Transport;

// The third-person body: runs when the view turns third person and, at the
// level end, jumps into the level-end vehicle and rides it away. Lives on
// the body (in the level under "ModelPos", and on the display screens).
class PlayerModMgr : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;
  bool gameBody = false;  // the body stands under a holder named "ModelPos"
  eng::Ref<Transport> curTransport;

  void Awake() override;
  void Start() override;

  void ThirdView(NotificationArgs* = nullptr);
  void StopRunning(NotificationArgs* = nullptr);
  void MoveToTransport(NotificationArgs* = nullptr);

 private:
  // The jump ended: sit down, set the riding pose by vehicle, drive away.
  void Board();
};

}  // namespace qb
