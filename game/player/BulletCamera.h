#pragma once

#include "game/core/events/Singleton.h"

#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace qb {

// The second camera that rides behind the bullet fired at the level's last
// enemy, in slow motion (time scale 0.08), and hands the view back to the
// soldier shortly before the bullet arrives. One per level scene.
// The follow also ends when its bullet is resolved or retired without
// coming near its point, so slow motion never stays on.
class BulletCamera : public MonoSingleton<BulletCamera> {
 public:
  float followTimeScale = 0.08f;
  glm::vec3 followPos{0.0f, 0.3f, -1.2f};
  eng::Ref<eng::Camera> bulletCamera;
  eng::Ref<eng::Camera> playerCamera;
  bool following = false;
  bool m_Switch = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartFollow(eng::Transform* target);
  // Detaches from the bullet; 0.8 s of real time later the view goes back.
  void EndFollow();
  void ChangeCamera();
  // The followed bullet is gone (resolved or retired): end the follow if it
  // has not ended yet.
  void BulletGone(const eng::Transform* bullet);

  const eng::Transform* Target() const { return target_.get(); }

 private:
  static constexpr double kReturnDelay = 0.8;  // real seconds from EndFollow to the view's return
  eng::Ref<eng::Transform> target_;
  bool ending_ = false;
  double returnAt_ = 0;
};

}  // namespace qb
