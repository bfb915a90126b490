/*
 * Hands the view between the overview camera and the soldier's first-person camera at both ends of
 * a level. At the start InitViewCamera sets the overview pose, MoveToFirstPersonView glides and
 * fades, and ShowFirstView swaps the cameras and posts the game's start. At the end
 * MoveToThirdPersonView covers the screen, and ShowViewCamera uncovers it a moment later from the
 * overview camera. The cameras and the fade image may be unset; the steps check for them.
 */
#include "game/level/ViewCamera.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/opponents/Transport.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

#include <glm/geometric.hpp>

namespace qb {
namespace {

void SetFade(eng::Image* image, float alpha) {
  if (!image) return;
  eng::Color c = image->color();
  c.a = alpha;
  image->set_color(c);
}

// The level builder has put an unknown level back to 1 in the profile, so
// the profile's level is the row being played.
bool IsShopLevel() {
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  // Levels count from 1 and table rows from 0, so level 3 is row 2. A level outside the table is
  // no shop.
  if (level < 1 || static_cast<std::size_t>(level) > Struct_Level::Count()) return false;
  const Struct_Level* row = Struct_Level::Row(static_cast<std::size_t>(level - 1));
  return row && row->isShop == 1;
}

}  // namespace

void ViewCamera::Awake() {
  // No other overview camera is alive now (the last level's went with its
  // scene), so the search finds this one.
  Instance();
}

void ViewCamera::Start() { InitViewCamera(); }

void ViewCamera::InitViewCamera() {
  // Start and MoveToFirstPersonView both call this, in either order; a second run would throw the
  // camera back to its opening pose in mid-glide.
  if (initialised_) return;
  initialised_ = true;
  // The glide and two of the fades take their length from moveTime, so zero or less becomes 1
  // second.
  if (moveTime <= 0) moveTime = 1;
  if (!playerCamera) {
    if (defaultPlayerCamera) playerCamera = defaultPlayerCamera();
  }
  viewCamera = GetComponent<eng::Camera>();
  if (eng::Camera* first = playerCamera.get()) first->set_enabled(false);
  if (eng::Camera* overview = viewCamera.get()) overview->set_enabled(true);
  if (eng::Camera* first = playerCamera.get()) {
    eng::Transform* eye = first->transform();
    glm::vec3 forward = eye->forward();
    if (glm::length(forward) > 0) forward = glm::normalize(forward);
    // Ten units behind the eye, then shifted by thirdPos: an eye at (0, 2, 0) looking along +z
    // with a thirdPos of (0, 3, 0) puts the camera at (0, 5, -10).
    transform()->set_position(eye->position() - 10.0f * forward + thirdPos);
    transform()->LookAt(eye->position());
  }
}

void ViewCamera::MoveToFirstPersonView() {
  // Play can begin in the same frame the scene comes up, before this
  // camera's first frame.
  InitViewCamera();
  if (GameMgr* game = GameMgr::Instance()) game->passTime = static_cast<float>(eng::Time::realtimeSinceStartup());
  // Shorter than the glide, 0.9 to 1 second at a moveTime of 1, so that the screen is covered
  // before the cameras swap.
  if (eng::Image* fade = Img_ScreenFade.get()) eng::DOFade(fade, 1.0f, moveTime * 0.9f);
  eng::Camera* first = playerCamera.get();
  if (!first) {
    // With no camera to glide to, the game must still start, so the switch happens at once.
    ShowFirstView();
    return;
  }
  // The callback holds a Ref, so it does nothing if this camera is gone when the glide ends.
  eng::Ref<ViewCamera> self = this;
  eng::DOMove(transform(), first->transform()->position(), moveTime)
      .SetUpdate(true)
      .SetEase(eng::Ease::OutQuad)
      .OnComplete([self] {
        if (ViewCamera* camera = self.get()) camera->ShowFirstView();
      });
}

void ViewCamera::ShowFirstView() {
  if (eng::Camera* first = playerCamera.get()) first->set_enabled(true);
  if (eng::Camera* overview = viewCamera.get()) overview->set_enabled(false);
  if (eng::Image* fade = Img_ScreenFade.get()) eng::DOFade(fade, 0.0f, 0.2f);
  NotificationMgr::Instance().PostNotification(Notifications::GameStart);
  if (switchView) switchView(true);
}

void ViewCamera::MoveToThirdPersonView() {
  // A shop level gets its pose later, in ShowViewCamera. Elsewhere the camera leaves its parent
  // and takes the vehicle's seat position, if there is one.
  if (!IsShopLevel()) {
    transform()->SetParent(nullptr);
    GameMgr* game = GameMgr::Instance();
    Transport* ride = game ? game->transport.get() : nullptr;
    if (ride && ride->seatPos) transform()->set_position(ride->seatPos->position());
    transform()->LookAt(glm::vec3(0, 0, -1));
  }
  NotificationMgr::Instance().PostNotification(Notifications::MoveToThirdPersonView);
  if (switchView) switchView(false);
  if (eng::Camera* first = playerCamera.get()) first->set_enabled(false);
  SetFade(Img_ScreenFade.get(), 1.0f);
  // The overview camera has been off since ShowFirstView, so the opaque fade image covers the gap
  // until this call. The method is found by name: renaming it means changing this string.
  Invoke("ShowViewCamera", 0.3f);
}

void ViewCamera::ShowViewCamera() {
  if (eng::Camera* overview = viewCamera.get()) overview->set_enabled(true);
  if (eng::Image* fade = Img_ScreenFade.get()) eng::DOFade(fade, 0.0f, moveTime * 0.5f);
  if (IsShopLevel()) {
    SetShopPos();
    if (eng::Transform* end = mapEndObj.get()) transform()->LookAt(end->position());
    return;
  }
  glm::vec3 forward = transform()->forward();
  if (glm::length(forward) > 0) forward = glm::normalize(forward);
  // Pulls back 30 units against the view and rises 6; for a camera looking along -z the shift is
  // (0, 6, 30).
  eng::DOBlendableMoveBy(transform(), -30.0f * forward + glm::vec3(0, 6, 0), moveTime)
      .SetUpdate(true)
      .SetEase(eng::Ease::InQuad);
}

void ViewCamera::SetShopPos() {
  if (eng::Transform* spot = shopCameraTrs.get()) transform()->set_position(spot->position());
}

}  // namespace qb
