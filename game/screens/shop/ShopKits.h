#pragma once

#include "game/kits/TabColourKit.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace qb {

// The shop's tab bar: weapons, skins, diamonds and bundles, the chosen tab
// white on a yellow back.
class ShopViewChangeBtnColor : public TabColourKit {
 public:
  ShopViewChangeBtnColor();
};

// Marks where the level's overview camera stands on a shop level: each
// frame it hands its own transform to the camera as the shop spot.
class ShopCamera : public eng::Component {
 public:
  void Update() override;
};

// Moves the main camera page by page with swipes, or along with a drag.
// Lives on a scene object for as long as its scene.
class Paging3D : public eng::Component {
 public:
  enum class Direction { Horizental = 0, Vertical = 1 };
  enum class Type { UpAndDown = 0, FollowDiretion = 1, FollowDiretionUp = 2 };

  // Seconds a page move takes.
  static constexpr float kPageSeconds = 1.0f;

  float per = 5.0f;
  float speed = 0.25f;
  Direction direction = Direction::Horizental;
  Type type = Type::UpAndDown;
  eng::Ref<eng::Camera> mainCamera;
  bool isMoving = false;
  float originZ = 0.0f;
  float nowPer = 0.0f;
  int nowpage = 0;

  void Start() override;
  void Update() override;

 private:
  void MoveTo(float along);
};

}  // namespace qb
