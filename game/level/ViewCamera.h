#pragma once

#include "game/core/events/Singleton.h"

#include <glm/vec3.hpp>

#include <functional>

namespace eng {
class Camera;
class Image;
class Transform;
}  // namespace eng

namespace qb {

// The level's overview camera (one per level scene). It stands behind the
// first-person camera at the start, glides into it while the screen fades
// when play begins and starts the game; near the end of the final piece it
// takes over again at the level-end vehicle (or the shop spot) to watch the
// soldier board.
class ViewCamera : public MonoSingleton<ViewCamera> {
 public:
  eng::Ref<eng::Camera> playerCamera;
  eng::Ref<eng::Camera> viewCamera;
  glm::vec3 thirdPos{0.0f};
  float moveTime = 1;
  eng::Ref<eng::Image> Img_ScreenFade;
  eng::Ref<eng::Transform> mapEndObj;
  eng::Ref<eng::Transform> shopCameraTrs;

  // Makes itself the level's remembered overview camera, so the pieces that
  // hand it things (the shop van's spot) reach it without searching.
  void Awake() override;
  void Start() override;

  void InitViewCamera();
  void MoveToFirstPersonView();
  void ShowFirstView();
  void MoveToThirdPersonView();
  void ShowViewCamera();
  void SetShopPos();

  // The soldier's side of the switches, installed by the player code: his
  // first-person camera (when the scene sets none) and the switch between
  // the first-person holder and the third-person body.
  static inline std::function<eng::Camera*()> defaultPlayerCamera;
  static inline std::function<void(bool firstPerson)> switchView;

 private:
  bool initialised_ = false;
};

}  // namespace qb
