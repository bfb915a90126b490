/*
 * Moves the third-person body through the level's ending in answer to notices. ThirdView finds the
 * animator and starts the run; after that either StopRunning halts it at the shop car, or
 * MoveToTransport sends it to the vehicle, where Board seats it once the move is complete.
 */
#include "game/player/PlayerModMgr.h"

#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/Timer.h"
#include "game/opponents/Transport.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

namespace qb {

namespace {
// The half-turn is multiplied on the right, so it is about the body's own up axis. Two calls
// cancel out: 180 + 180 degrees gives the first facing again.
void TurnAround(eng::Transform* t) {
  t->set_localRotation(t->localRotation() * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
}

bool NameIn(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}
}  // namespace

void PlayerModMgr::Awake() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::MoveToThirdPersonView, {this, &PlayerModMgr::ThirdView});
  bus.RegisterNotification(Notifications::MoveToTransport, {this, &PlayerModMgr::MoveToTransport});
  bus.RegisterNotification(Notifications::ArrivedAtShopCar, {this, &PlayerModMgr::StopRunning});
}

void PlayerModMgr::Start() {
  eng::Transform* parent = transform()->parent();
  // Only the direct parent's name counts, so a holder placed between the body and "ModelPos" would
  // leave gameBody false.
  if (parent && parent->gameObject()->name() == "ModelPos") {
    gameBody = true;
    TurnAround(transform());
  }
}

void PlayerModMgr::ThirdView(NotificationArgs*) {
  // Takes back the half-turn made in Start. Each further notice would turn the body round again.
  if (gameBody) TurnAround(transform());
  anim = GetComponentInChildren<eng::Animator>(true);
  // The timer's action holds its own reference to the animator instead of this, and tests it when
  // it fires, as the body may be gone by then.
  eng::Ref<eng::Animator> animator = anim;
  if (Timer* timer = Timer::Instance())
    timer->AddTimer(0.05f, [animator] {
      if (animator) animator->SetBool("Run", true);
    });
}

void PlayerModMgr::StopRunning(NotificationArgs*) {
  if (anim) anim->SetBool("Run", false);
}

void PlayerModMgr::MoveToTransport(NotificationArgs*) {
  GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : eng::FindObjectOfType<GameMgr>();
  curTransport = game ? game->transport : nullptr;
  // Both places are checked before a tween starts, so a bad vehicle leaves the body where it
  // stands.
  if (!curTransport || !curTransport->seatPos || !curTransport->jumpPos) {
    eng::Log::Error("PlayerModMgr: the level-end vehicle has no seatPos or jumpPos");
    return;
  }
  // The turn takes 0.3 against 1.0 for the move, so the body faces the seat well before it
  // arrives.
  eng::DOLookAt(transform(), curTransport->seatPos->position(), 0.3f);
  eng::DOMove(transform(), curTransport->jumpPos->position(), 1.0f)
      .SetEase(eng::Ease::Linear)
      .OnComplete([this] { Board(); });
}

void PlayerModMgr::Board() {
  Transport* vehicle = curTransport.get();
  // The vehicle was valid when the jump began but may have gone during it, so it is checked again.
  if (!vehicle || !vehicle->seatPos) return;
  transform()->SetParent(vehicle->seatPos.get(), false);
  // The local pose is reset after the parent changes, so zero and identity mean the seat's own
  // place and facing.
  transform()->set_localPosition(glm::vec3(0.0f));
  transform()->set_localRotation(glm::quat(1, 0, 0, 0));
  if (!anim) anim = GetComponentInChildren<eng::Animator>(true);
  const std::string& name = vehicle->gameObject()->name();
  // The match is exact, including the "(Clone)" suffix. A vehicle with another name still drives
  // away, but sets no riding pose.
  if (anim && NameIn(name, {"jipu01(Clone)", "jipu02(Clone)", "jipu02_yuan(Clone)"})) anim->SetBool("jipu", true);
  if (anim && name == "motuo01(Clone)") anim->SetBool("motuo", true);
  vehicle->Leave();
  if (NameIn(name, {"feiji_01(Clone)", "feiji_02(Clone)", "feiji_03(Clone)", "feiji_04(Clone)"}))
    gameObject()->SetActive(false);
}

}  // namespace qb
