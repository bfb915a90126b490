#pragma once

#include "game/core/events/Layers.h"
#include "game/player/PlayerWeapon.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/physics/Physics.h"

#include <cstdint>

#include <glm/vec3.hpp>

namespace eng {
class Camera;
class Image;
class RectTransform;
}  // namespace eng

namespace qb {

class NotificationArgs;
class PlayerAttack;
class UIAimKit;

// What a finger does to the weapon: a release fires a counted burst; a held
// finger keeps a continuous weapon firing.
enum class AttackType { AddCount = 0, Keep = 1 };

// The aim on the game screen. Every frame it casts one ray from the
// first-person camera through the crosshair within the weapon's range and
// hands the hit to PlayerAttack; every physics step it turns the finger (or,
// on the desktop, the left button or key S) into the soldier's fire flags.
// With touches the crosshair moves by the finger's movement and never jumps
// to it; with a mouse it follows the pointer. Builds the crosshair widget
// from the current weapon's template each time it is enabled. Lives with the
// game screen, which is cached for the whole run.
class UIAim : public eng::Component {
 public:
  // How the crosshair follows the pointer. Touch on phones and for scripted
  // touches (tests, the bot); Mouse when the program runs in a desktop
  // window, where the pointer is a real mouse.
  enum class Pointer { Touch, Mouse };
  static inline Pointer pointer = Pointer::Touch;
  // What the aim's ray can meet: not the soldier's own body, which stands
  // below the eye in the first-person view and would swallow low shots.
  static constexpr std::uint32_t kAimLayers =
      eng::LayerMask::DefaultRaycastLayers & ~(1u << GameLayer::PlayerModel);

  eng::Ref<eng::RectTransform> aimRectTrs;
  glm::vec3 aimPos{0.0f};
  eng::Ref<eng::Camera> UIcamera;
  eng::Ray aimRay;
  float aimRange = 100.0f;
  eng::RaycastHit aimHitInfo;
  eng::Ref<eng::Image> targetAim;
  eng::Ref<UIAimKit> uIAimKit;
  WeaponAimUIData curAimData;
  bool isStopAim = false;
  bool playerTouchScreen = false;
  std::int32_t lastType = -1;
  bool allowCountAttack = false;
  float moveX = 0;
  float moveY = 0;
  float aimSpeed = 8;
  glm::vec3 curAimPosition{0.0f};

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void GetWeaponRange(float range) { aimRange = range; }
  void GetAimData(const WeaponAimUIData& data) { WeaponAimUIData::CopyTo(data, curAimData); }

  // Puts the crosshair at the middle of the screen.
  void ResetAimPos();
  // The crosshair's screen point (pixels, origin bottom-left).
  glm::vec3 AimScreenPoint() const;

 private:
  void InitAimInfo();
  void CheckIsTouchScreen();
  bool IsTouching() const;
  void PlayerAttackBy(AttackType type);
  void GetAimDir();
  void MoveAim();
  void MoveAimByTouch();
  void MoveAimByMouse();
  void BeginTouch();
  void SetWeaponDir();
  void SetTarget();
  PlayerAttack* Attack() const;
  eng::Camera* PlayerCamera() const;
  void ReadWeapon();

  void WeaponLoaded(NotificationArgs*);
  void GetWeaponFire(NotificationArgs*);
  void GameStart(NotificationArgs*);
  void GameOver(NotificationArgs*);
  void GameWin(NotificationArgs*);
  void OnStartLockAndKill(NotificationArgs*);
  void OnEndLockAndKill(NotificationArgs* args);

  glm::vec3 lastMouse_{0.0f};
};

}  // namespace qb
