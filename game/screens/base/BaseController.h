#pragma once

#include "game/core/events/Singleton.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace qb {

class LongPress;
class NotificationArgs;

// The base scene's director: a vertical stack of rooms, room 0 at the top,
// seen by one camera the player drags up and down and that snaps to the
// nearest room's stop when let go. It opens the base screen when the scene
// starts, gives every room a state in the profile, lifts a room's door when
// the room is bought, and tells the screen which room it faces. Lives with
// the "Base" scene.
class BaseController : public SelfRegistered<BaseController> {
 public:
  float slideSpeed = 3;
  eng::Ref<eng::Camera> roomCamera;
  // One door per room; the room count.
  std::vector<eng::Ref<eng::Transform>> roomDoor;
  // One camera stop per room, room 0 at the top.
  std::vector<eng::Ref<eng::Transform>> cameraTrack;
  int roomIndex = 0;
  float moveY = 0;
  // The hide message already went out during this drag.
  bool sendHideUIMsg = false;
  float doorUpDistance = 3;
  eng::Ref<LongPress> btn_Touch;
  // Seconds the camera takes to reach a stop, and the door to rise.
  float snapTime = 0.3f;
  float doorTime = 0.15f;

  int RoomDoorCount() const { return static_cast<int>(roomDoor.size()); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void InitRoomsData();
  void CheckPlayerInput();
  // One drag step of `pointerDeltaY` pixels (up is positive).
  void MoveRoomCamera(float pointerDeltaY);
  void MoveToTrackPoint();
  void UnlockRoom(NotificationArgs* param);
  void NotiShowAllBaseUI();
  void RefreshUIValue();

  // Whether a snap's camera move is still running.
  bool IsSnapping() const { return snapTween_.IsActive(); }

 private:
  bool PressReported() const;
  eng::Transform* CameraTransform() const;
  float StopY(int room) const;

  // The running glide to a stop: a drag or a newer snap takes over from it.
  eng::Tween snapTween_;
  bool pendingSnap_ = false;
};

}  // namespace qb
