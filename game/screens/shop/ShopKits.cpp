/*
 * Three small helpers for shop scenes: sprites for the tab bar, the spot where the level camera
 * stands, and paging of the main camera. The pager keeps the camera's depth from Start, then
 * Update turns a held mouse button into a page step or a direct drag. A page step runs as a tween,
 * and isMoving shuts out further input until it ends.
 */
#include "game/screens/shop/ShopKits.h"

#include "game/input/GestureTool.h"
#include "game/level/ViewCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"

namespace qb {

ShopViewChangeBtnColor::ShopViewChangeBtnColor() {
  unselectedSprites = {"Shop_bq_01", "Shop_bq_02", "Shop_bq_02", "Shop_bq_03"};
  selectedSprites = {"Shop_bq_04", "Shop_bq_05", "Shop_bq_05", "Shop_bq_06"};
}

void ShopCamera::Update() {
  if (!ViewCamera::HasInstance()) return;
  ViewCamera* camera = ViewCamera::Instance();
  // Written only when it differs, so a camera made later still gets the spot on the next frame.
  if (camera->shopCameraTrs.get() != transform()) camera->shopCameraTrs = transform();
}

void Paging3D::Start() {
  if (!mainCamera) mainCamera = eng::Camera::main();
  if (eng::Camera* camera = mainCamera.get()) originZ = camera->transform()->position().z;
}

void Paging3D::MoveTo(float along) {
  eng::Camera* camera = mainCamera.get();
  if (!camera) return;
  const glm::vec3 to =
      direction == Direction::Vertical ? glm::vec3(0.0f, along, originZ) : glm::vec3(along, 0.0f, originZ);
  // Set before the tween starts, so Update ignores the button until the page has settled;
  // otherwise one long press could turn several pages.
  isMoving = true;
  eng::DOMove(camera->transform(), to, kPageSeconds).OnComplete([this] { isMoving = false; });
}

void Paging3D::Update() {
  eng::Camera* camera = mainCamera.get();
  if (!camera || isMoving || !eng::Input::GetMouseButton(0)) return;
  eng::Transform* t = camera->transform();
  if (type == Type::UpAndDown) {
    const GestureDirectionType swipe = GestureTool::CheckDirection();
    // Up (or left across) turns to the next page, down (or right) back.
    const bool vertical = direction == Direction::Vertical;
    const GestureDirectionType forward = vertical ? GestureDirectionType::Up : GestureDirectionType::Left;
    const GestureDirectionType back = vertical ? GestureDirectionType::Down : GestureDirectionType::Right;
    // With per at 5, two forward swipes take nowPer from 0 to 5 to 10 and nowpage to 2.
    if (swipe == forward) {
      nowPer += per;
      ++nowpage;
      MoveTo(nowPer);
    } else if (swipe == back) {
      nowPer -= per;
      --nowpage;
      MoveTo(nowPer);
    }
  } else if (type == Type::FollowDiretion) {
    const glm::vec3 at = t->position();
    if (direction == Direction::Vertical)
      t->set_position({0.0f, at.y + eng::Input::GetAxis("Mouse Y") * speed, originZ});
    else
      t->set_position({at.x + eng::Input::GetAxis("Mouse X") * speed, 0.0f, originZ});
  }
}

}  // namespace qb
