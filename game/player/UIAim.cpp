/*
 * Steers the crosshair and passes the player's aim and trigger to the soldier. Update casts a ray
 * through the crosshair, moves the crosshair by touch or mouse, then gives the ray's direction and
 * hit to PlayerAttack, while FixedUpdate turns a held or released finger into state flags.
 * curAimPosition remembers where the crosshair was left, so a new touch resumes there.
 * Notifications bring weapon data and recoil, and set or clear isStopAim, which halts the Update
 * chain. The soldier, weapon, cameras and crosshair widget can be absent, so they are checked
 * before use.
 */
#include "game/player/UIAim.h"

#include "game/config/Tables.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/core/events/Tags.h"
#include "game/core/services/StateTool.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/UIAimKit.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <string>

namespace qb {
namespace {

// aimSpeed at which the crosshair moves exactly as far as the finger.
constexpr float kOneToOneAimSpeed = 8.0f;
constexpr float kRecoilBackTime = 0.3f;
constexpr float kKickTime = 0.3f;
constexpr float kCloseTime = 0.3f;

// The level's soldier, remembered once found; none outside a level.
PlayerController* Soldier() {
  if (PlayerController::HasInstance()) return PlayerController::Instance();
  GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
  return game ? game->player.get() : nullptr;
}

}  // namespace

void UIAim::Awake() { aimRectTrs = dynamic_cast<eng::RectTransform*>(transform()); }

// Clearing the flag drops a press left over from before the screen was hidden, which would
// otherwise count as a release and fire a burst.
void UIAim::OnEnable() {
  allowCountAttack = false;
  InitAimInfo();
}

// The UI camera has to be found before ResetAimPos, which converts the middle of the screen
// through it. ReadWeapon at the end covers a weapon that was loaded before this object subscribed
// to WeaponLoaded.
void UIAim::Start() {
  if (AppGame* app = AppGame::Instance()) UIcamera = app->UICamera();
  if (!UIcamera) {
    if (eng::GameObject* camera = eng::GameObject::FindWithTag("UICamera"))
      UIcamera = camera->GetComponent<eng::Camera>();
  }
  if (targetAim) targetAim->set_enabled(false);
  ResetAimPos();
  lastMouse_ = eng::Input::mousePosition();
  {
    NotificationMgr& bus = NotificationMgr::Instance();
    bus.RegisterNotification(Notifications::WeaponLoaded, {this, &UIAim::WeaponLoaded});
    bus.RegisterNotification(Notifications::GetWeaponFire, {this, &UIAim::GetWeaponFire});
    bus.RegisterNotification(Notifications::GameStart, {this, &UIAim::GameStart});
    // Coming back to life is handled like a new start, with the crosshair centred and the aim
    // running; likewise death below shares the handler of a lost game.
    bus.RegisterNotification(Notifications::PlayerBackAlive, {this, &UIAim::GameStart});
    bus.RegisterNotification(Notifications::GameOver, {this, &UIAim::GameOver});
    bus.RegisterNotification(Notifications::PlayerDead, {this, &UIAim::GameOver});
    bus.RegisterNotification(Notifications::GameWin, {this, &UIAim::GameWin});
    bus.RegisterNotification(Notifications::Start_Skill_LockAndKill, {this, &UIAim::OnStartLockAndKill});
    bus.RegisterNotification(Notifications::End_Skill_LockAndKill, {this, &UIAim::OnEndLockAndKill});
  }
  ReadWeapon();
}

// Swaps the crosshair widget when the weapon id has changed. An id outside the table leaves the
// present widget in place. If the prefab cannot be loaded, the old widget is already gone and
// uIAimKit stays null, which its users check for.
void UIAim::InitAimInfo() {
  const int id = PlayerData::Instance().my_GameData.NowWeaponId;
  // Both conditions matter: after a failed load lastType already equals the id, but the null
  // widget makes the next enable try again.
  if (id == lastType && uIAimKit) return;
  const Struct_Weapons* row =
      id >= 0 && static_cast<std::size_t>(id) < Struct_Weapons::Count() ? Struct_Weapons::Row(id) : nullptr;
  if (!row) return;
  if (uIAimKit) eng::Destroy(uIAimKit->gameObject());
  uIAimKit = nullptr;
  const std::string path = std::string(Paths::UIPath) + row->AimName;
  ResourceMgr* resources = ResourceMgr::Instance();
  eng::GameObject* prefab = resources ? resources->LoadPrefabAsset(path) : nullptr;
  lastType = id;
  if (!prefab) {
    eng::Log::Error(path + ": weapon " + std::to_string(id) + " names a crosshair (AimName) that is not there");
    return;
  }
  eng::GameObject* widget = eng::Instantiate(prefab, transform());
  widget->SetActive(true);
  uIAimKit = widget->GetComponent<UIAimKit>();
  if (!uIAimKit) eng::Log::Error(path + ": the crosshair has no UIAimKit");
}

PlayerAttack* UIAim::Attack() const {
  PlayerController* soldier = Soldier();
  return soldier ? soldier->my_Attack.get() : nullptr;
}

eng::Camera* UIAim::PlayerCamera() const {
  PlayerController* soldier = Soldier();
  return soldier ? soldier->playerCamera.get() : nullptr;
}

// A loaded weapon supplies both range and aim data. The table row supplies the range alone, so
// curAimData keeps its earlier values until WeaponLoaded calls this again.
void UIAim::ReadWeapon() {
  const PlayerAttack* attack = Attack();
  const PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
  if (weapon) {
    GetWeaponRange(weapon->fireRange);
    GetAimData(weapon->aimUIData);
    return;
  }
  // Before the weapon is loaded the table row stands in, so the first frame
  // already aims as far as the weapon will shoot.
  const int id = PlayerData::Instance().my_GameData.NowWeaponId;
  if (id >= 0 && static_cast<std::size_t>(id) < Struct_Weapons::Count())
    GetWeaponRange(Struct_Weapons::Row(id)->fireRange);
}

// Without a UI camera the world position is taken as pixels, matching ResetAimPos, which in that
// case stores pixels as the world position.
glm::vec3 UIAim::AimScreenPoint() const {
  const glm::vec3 world = transform()->position();
  if (!UIcamera) return {world.x, world.y, 0.0f};
  const glm::vec3 screen = UIcamera->WorldToScreenPoint(world);
  return {screen.x, screen.y, 0.0f};
}

// On a 1920 by 1080 screen the middle is (960, 540). curAimPosition is set as well, or the next
// touch would put the crosshair back where it was before the reset.
void UIAim::ResetAimPos() {
  const glm::vec3 middle(static_cast<float>(eng::Screen::width() / 2), static_cast<float>(eng::Screen::height() / 2),
                         0.0f);
  glm::vec3 world = middle;
  if (UIcamera) {
    // The crosshair stays in its canvas's plane: only x and y come from the
    // screen point.
    const glm::vec3 at = UIcamera->ScreenToWorldPoint(middle);
    world = {at.x, at.y, transform()->position().z};
  }
  transform()->set_position(world);
  curAimPosition = world;
}

bool UIAim::IsTouching() const {
  if (pointer == Pointer::Touch) return eng::Input::touchCount() > 0;
  return eng::Input::GetKey(eng::KeyCode::S) || eng::Input::GetMouseButton(0);
}

void UIAim::FixedUpdate() { CheckIsTouchScreen(); }

// While the finger is down, the soldier is marked as attacking. The first physics step without a
// finger fires the counted burst, then clears allowCountAttack so that later idle steps do not
// fire again. The order matters: clearing the flag before PlayerAttackBy would lose the burst. A
// tap that begins and ends between two physics steps still counts, because BeginTouch set the flag
// during Update.
void UIAim::CheckIsTouchScreen() {
  if (IsTouching()) {
    PlayerAttackBy(AttackType::Keep);
    return;
  }
  PlayerAttackBy(AttackType::AddCount);
  allowCountAttack = false;
  playerTouchScreen = false;
  if (uIAimKit) uIAimKit->PlayerLeaveScreen();
}

void UIAim::PlayerAttackBy(AttackType type) {
  PlayerController* soldier = Soldier();
  PlayerStatusInfo* status = soldier ? soldier->my_StatusInfo.get() : nullptr;
  if (type == AttackType::Keep) {
    if (status) StateTool::AddState(status->playerState, PlayerState::KEEP_ATTACK);
    return;
  }
  // The held state is removed on every idle step, even when no burst is due, so a continuous
  // weapon stops as soon as the finger is up.
  if (status) StateTool::RemoveState(status->playerState, PlayerState::KEEP_ATTACK);
  if (!allowCountAttack) return;
  NotificationMgr::Instance().PostNotification(Notifications::AddShootCount);
  if (status) StateTool::AddState(status->playerState, PlayerState::ADD_COUNT_ATTACK);
}

// The ray is cast before the crosshair moves, so the direction and hit given to PlayerAttack
// belong to the position at the start of the frame; this frame's movement shows in the next ray.
void UIAim::Update() {
  if (isStopAim) return;
  GetAimDir();
  MoveAim();
  SetWeaponDir();
  SetTarget();
}

void UIAim::GetAimDir() {
  aimPos = AimScreenPoint();
  eng::Camera* camera = PlayerCamera();
  if (!camera) {
    // Drops the old hit, so SetTarget does not go on passing an enemy from an earlier frame.
    aimHitInfo = {};
    return;
  }
  aimRay = camera->ScreenPointToRay(aimPos);
  const bool hit = eng::Physics::Raycast(aimRay, aimHitInfo, aimRange, kAimLayers);
  const bool tagged = hit && aimHitInfo.collider && !aimHitInfo.collider->gameObject()->CompareTag(Tags::untagged);
  // The target mark needs both a finger on the screen and a hit on an object with a real tag;
  // untagged scenery does not light it.
  if (targetAim) targetAim->set_enabled(tagged && playerTouchScreen);
}

void UIAim::MoveAim() {
  if (pointer == Pointer::Touch)
    MoveAimByTouch();
  else
    MoveAimByMouse();
}

// Shared by a new touch and a left mouse press. Setting allowCountAttack here is what lets the
// coming release fire, so a release with no press seen by Update fires nothing.
void UIAim::BeginTouch() {
  if (uIAimKit) {
    uIAimKit->PlayerTouchScreen();
    uIAimKit->MoveToAimPos(kCloseTime);
  }
  playerTouchScreen = true;
  allowCountAttack = true;
}

// Only the first finger steers. Moved and Ended go on to save the new position at the bottom,
// while the other phases return early and leave curAimPosition as it was.
void UIAim::MoveAimByTouch() {
  if (eng::Input::touchCount() == 0) return;
  const eng::Touch touch = eng::Input::GetTouch(0);
  switch (touch.phase) {
    case eng::TouchPhase::Began:
      // Puts the crosshair back where it was last left, undoing any drift since then, before the
      // finger starts to move it.
      transform()->set_position(curAimPosition);
      BeginTouch();
      return;
    case eng::TouchPhase::Moved: {
      // The crosshair travels by the finger's movement on screen, never to
      // the finger, and stops at a screen edge on that axis only.
      const float scale = aimSpeed / kOneToOneAimSpeed;
      // At aimSpeed 4 the scale is 0.5, so a finger movement of 10 pixels moves the crosshair 5.
      glm::vec2 move = touch.deltaPosition * scale;
      const glm::vec3 from = AimScreenPoint();
      const float nextX = from.x + move.x;
      const float nextY = from.y + move.y;
      // The move is dropped, not shortened: on a screen 1080 wide, a crosshair at x 1075 asked to
      // go 10 further stays at 1075, while its y can still change.
      if (nextX <= 0.0f || nextX > static_cast<float>(eng::Screen::width())) move.x = 0.0f;
      if (nextY <= 0.0f || nextY > static_cast<float>(eng::Screen::height())) move.y = 0.0f;
      glm::vec3 to = transform()->position();
      if (UIcamera) {
        // Both points go through the same camera and only their difference is used, so the pixel
        // movement becomes a canvas movement and the crosshair's depth is untouched.
        const glm::vec3 a = UIcamera->ScreenToWorldPoint(from);
        const glm::vec3 b = UIcamera->ScreenToWorldPoint({from.x + move.x, from.y + move.y, 0.0f});
        to += glm::vec3(b.x - a.x, b.y - a.y, 0.0f);
      } else {
        to += glm::vec3(move, 0.0f);
      }
      moveX = to.x - transform()->position().x;
      moveY = to.y - transform()->position().y;
      transform()->set_position(to);
      break;
    }
    case eng::TouchPhase::Ended:
      break;
    case eng::TouchPhase::Stationary:
    case eng::TouchPhase::Canceled:
      return;
  }
  curAimPosition = transform()->position();
}

// Key S starts the lock skill and the left button begins a press; after that the crosshair follows
// the pointer. curAimPosition is updated too, so both input modes leave the same record.
void UIAim::MoveAimByMouse() {
  PlayerController* soldier = Soldier();
  if (eng::Input::GetKeyDown(eng::KeyCode::S) && soldier) {
    PlayerSkill* skill = soldier->my_Skill.get();
    if (skill && skill->my_LockAndKill) skill->my_LockAndKill->LockEnemies();
    // Locking can stop the aim through OnStartLockAndKill; the crosshair must then stay put for
    // the rest of this frame.
    if (isStopAim) return;
  }
  if (eng::Input::GetMouseButtonDown(0)) BeginTouch();
  const glm::vec3 mouse = eng::Input::mousePosition();
  // A mouse that has not moved leaves the crosshair where it is, so a window
  // opened under a resting pointer still starts aiming at the middle.
  if (mouse == lastMouse_ && !eng::Input::GetMouseButtonDown(0)) return;
  lastMouse_ = mouse;
  // The pointer is converted into the parent's local space because the crosshair is placed by
  // local position. If the parent is no RectTransform or the conversion fails, the crosshair does
  // not move.
  auto* parent = dynamic_cast<eng::RectTransform*>(transform()->parent());
  glm::vec2 local(mouse.x, mouse.y);
  if (parent && eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {mouse.x, mouse.y},
                                                                                UIcamera.get(), local))
    transform()->set_localPosition({local.x, local.y, transform()->localPosition().z});
  curAimPosition = transform()->position();
}

void UIAim::SetWeaponDir() {
  if (PlayerAttack* attack = Attack()) attack->atkDir = aimRay.direction;
}

// After a frame without a player camera these are the values of an empty hit, so PlayerAttack is
// still called and has to cope with a target that is not there.
void UIAim::SetTarget() {
  if (PlayerAttack* attack = Attack())
    attack->GetAtkData(aimHitInfo.point, aimHitInfo.normal, aimHitInfo.transform.get());
}

void UIAim::WeaponLoaded(NotificationArgs*) { ReadWeapon(); }

// Kicks the crosshair up by recoil and sideways by a random r, then, if isRecoilBack is 1, eases
// it back. With recoil 20, recoilBackVertical 20 and r 3, it jumps by (3, 20) and returns by (-3,
// -20) over 0.3 seconds. A smaller recoilBackVertical leaves the aim a little higher after each
// shot.
void UIAim::GetWeaponFire(NotificationArgs*) {
  if (uIAimKit) uIAimKit->DoElastic(curAimData.disperseSpeed, kKickTime);
  const float r = eng::Random::Range(-curAimData.recoilAngle, curAimData.recoilAngle);
  transform()->set_localPosition(transform()->localPosition() + glm::vec3(r, curAimData.recoil, 0.0f));
  if (curAimData.isRecoilBack == 1)
    eng::DOBlendableLocalMoveBy(transform(), {-r, -curAimData.recoilBackVertical, 0.0f}, kRecoilBackTime)
        .SetUpdate(true);
  curAimPosition = transform()->position();
}

// Clears the stop left by GameOver, GameWin or the lock skill, since the same object is used again
// for the next game.
void UIAim::GameStart(NotificationArgs*) {
  isStopAim = false;
  ResetAimPos();
}

void UIAim::GameOver(NotificationArgs*) {
  if (targetAim) targetAim->set_enabled(false);
  isStopAim = true;
}

void UIAim::GameWin(NotificationArgs*) {
  if (targetAim) targetAim->set_enabled(false);
  isStopAim = true;
}

// Unlike GameOver and GameWin this also hides the crosshair, which OnEndLockAndKill has to show
// again.
void UIAim::OnStartLockAndKill(NotificationArgs*) {
  if (targetAim) targetAim->set_enabled(false);
  isStopAim = true;
  if (uIAimKit) uIAimKit->HideAimUI();
}

// Resumes aiming after the lock skill. When the notification carries a world point, the crosshair
// is moved over it; without one, or without a player camera, it resumes where it stood.
void UIAim::OnEndLockAndKill(NotificationArgs* args) {
  if (uIAimKit) uIAimKit->ShowAimUI();
  eng::Camera* camera = PlayerCamera();
  if (args && args->ParamCount() > 0 && camera) {
    // The point goes through two cameras: the player's camera turns it into pixels, and the UI
    // camera turns those pixels into a canvas position, keeping the crosshair's own z.
    const glm::vec3 screen = camera->WorldToScreenPoint(args->Param<glm::vec3>(0));
    glm::vec3 world(screen.x, screen.y, transform()->position().z);
    if (UIcamera) {
      const glm::vec3 at = UIcamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
      world = {at.x, at.y, transform()->position().z};
    }
    transform()->set_position(world);
    // Saved so that the next touch starts from this point and does not throw the crosshair back to
    // where it was before the skill.
    curAimPosition = world;
  }
  isStopAim = false;
}

}  // namespace qb
