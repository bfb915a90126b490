/*
 * Drives the base camera between room stops and tells the interface when to hide and show. Update
 * turns input into drag steps; the first step of a drag hides the interface, and a release starts
 * a glide whose end shows it again through NotiShowAllBaseUI. After Start sets roomIndex to 0 it
 * changes only when a snap picks a stop, so drag limits, door unlocking and messages all go by the
 * last snap. Doors are matched to the profile before the first glide, because the messages report
 * door state.
 */
#include "game/screens/base/BaseController.h"

#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/input/LongPress.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdint>

namespace qb {

void BaseController::Awake() { SelfRegistered<BaseController>::Awake(); }

void BaseController::OnDestroy() { ClearInstance(); }

void BaseController::OnEnable() {
  slideSpeed = 3;
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::UnlockBaseRoom, {this, &BaseController::UnlockRoom},
                           eng::Lifetime::WhileEnabled);
  bus.PostNotification(Notifications::BaseStart);
  bus.PostNotification(Notifications::HideAllBaseUI);
}

void BaseController::Start() {
  InitRoomsData();
  roomIndex = 0;
  // Placed one unit above stop 0, the camera glides down on entry, and the end of that glide
  // brings up the interface hidden in OnEnable.
  if (eng::Transform* camera = CameraTransform(); camera && !cameraTrack.empty() && cameraTrack[0]) {
    glm::vec3 above = cameraTrack[0]->position();
    above.y += 1.0f;
    camera->set_position(above);
    MoveToTrackPoint();
  }
  if (MainFormLayer* main = MainFormLayer::Instance()) btn_Touch = main->GetComponentInChildren<LongPress>();
}

void BaseController::InitRoomsData() {
  PlayerData& profile = PlayerData::Instance();
  auto& rooms = profile.my_GameData.BaseRoomUpGradeData;
  for (int i = 0; i < RoomDoorCount(); ++i) {
    auto it = rooms.find(i);
    // A room missing from the profile gets a default entry, while saved ones keep their state, so
    // adding doors to the scene loses no progress.
    if (it == rooms.end()) it = rooms.emplace(i, BaseRoom{}).first;
    if (it->second.unLockde && roomDoor[i]) roomDoor[i]->gameObject()->SetActive(false);
  }
  profile.SaveData();
}

void BaseController::Update() { CheckPlayerInput(); }

bool BaseController::PressReported() const { return btn_Touch && btn_Touch->longPress; }

// A finger when there is one (a phone, or the desktop's mouse acting as a
// finger); the mouse otherwise. A release the touch area has not heard of
// yet (it hears of it in its own update) snaps as soon as it has.
void BaseController::CheckPlayerInput() {
  bool released = false;
  if (eng::Input::touchCount() > 0) {
    const eng::Touch touch = eng::Input::GetTouch(0);
    if (touch.phase == eng::TouchPhase::Moved && PressReported()) MoveRoomCamera(touch.deltaPosition.y);
    released = touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled;
  } else if ((eng::Input::GetMouseButtonDown(0) || eng::Input::GetMouseButton(0)) && PressReported()) {
    MoveRoomCamera(eng::Input::GetAxis("Mouse Y"));
  } else {
    released = eng::Input::GetMouseButtonUp(0);
  }
  if (released) pendingSnap_ = true;
  if (pendingSnap_ && !PressReported()) {
    pendingSnap_ = false;
    MoveToTrackPoint();
  }
}

void BaseController::MoveRoomCamera(float pointerDeltaY) {
  eng::Transform* camera = CameraTransform();
  if (!camera) return;
  // Dragging up lowers the camera, towards higher room numbers: 10 pixels at speed 3 over a 0.02 s
  // frame give -0.6.
  moveY = -(pointerDeltaY * slideSpeed * eng::Time::deltaTime());
  const int last = RoomDoorCount() - 1;
  if (moveY > 0 && roomIndex == 0) moveY = 0;
  if (moveY < 0 && roomIndex >= last) moveY = 0;
  if (!PressReported()) moveY = 0;
  // The glide writes the same position, so it must end before the finger takes over.
  if (PressReported()) snapTween_.Kill();
  // One hide message per drag; NotiShowAllBaseUI rearms it.
  if (PressReported() && !sendHideUIMsg) {
    sendHideUIMsg = true;
    NotificationMgr::Instance().PostNotification(Notifications::HideAllBaseUI);
  }
  glm::vec3 at = camera->position();
  at.y += moveY;
  camera->set_position(at);
}

float BaseController::StopY(int room) const {
  return room >= 0 && room < static_cast<int>(cameraTrack.size()) && cameraTrack[room] ? cameraTrack[room]->position().y
                                                                                      : 0.0f;
}

// Moves on by at most one room per release, however far the camera was dragged. With stops at y 10
// and 4 the halfway distance is 3: let go in room 0 at 6.5, the camera goes on to room 1; at 8 it
// returns to 10.
void BaseController::MoveToTrackPoint() {
  eng::Transform* camera = CameraTransform();
  const int stops = static_cast<int>(cameraTrack.size());
  if (!camera || roomIndex < 0 || roomIndex >= stops || !cameraTrack[roomIndex]) return;
  const float y = camera->position().y;
  const float here = StopY(roomIndex);
  int candidate = -1;
  if (y < here && roomIndex < stops - 1)
    candidate = roomIndex + 1;
  else if (y > here && roomIndex > 0)
    candidate = roomIndex - 1;
  if (candidate >= 0 && std::fabs(y - here) > std::fabs(here - StopY(candidate)) * 0.5f) roomIndex = candidate;
  snapTween_.Kill();
  snapTween_ = eng::DOMove(camera, cameraTrack[roomIndex]->position(), snapTime)
                   .SetEase(eng::Ease::Linear)
                   .SetUpdate(true)
                   .OnComplete([this] { NotiShowAllBaseUI(); });
}

void BaseController::NotiShowAllBaseUI() {
  const bool doorShown = roomIndex >= 0 && roomIndex < RoomDoorCount() && roomDoor[roomIndex] &&
                         roomDoor[roomIndex]->gameObject()->activeSelf();
  NotificationMgr& bus = NotificationMgr::Instance();
  // 0 means the room's door still stands, 1 that it is gone or there is none.
  bus.PostNotificationWithArgs(Notifications::ShowAllBaseUI, std::int32_t{doorShown ? 0 : 1});
  sendHideUIMsg = false;
  RefreshUIValue();
}

void BaseController::RefreshUIValue() {
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::RefreshUIValue, std::int32_t{roomIndex});
}

// Works on the room the camera faces and ignores the argument. A door already hidden has nothing
// to lift, so the screen is just refreshed.
void BaseController::UnlockRoom(NotificationArgs*) {
  eng::Transform* door = roomIndex >= 0 && roomIndex < RoomDoorCount() ? roomDoor[roomIndex].get() : nullptr;
  if (!door || !door->gameObject()->activeSelf()) return NotiShowAllBaseUI();
  eng::DOMoveY(door, door->position().y + doorUpDistance, doorTime)
      .SetEase(eng::Ease::Linear)
      .OnComplete([this, door] {
        // Hidden before the message goes out, because NotiShowAllBaseUI reads the door's active
        // state and would otherwise still send 0.
        door->gameObject()->SetActive(false);
        NotiShowAllBaseUI();
      });
}

eng::Transform* BaseController::CameraTransform() const { return roomCamera ? roomCamera->transform() : nullptr; }

}  // namespace qb
