#pragma once

#include "game/core/events/Singleton.h"

#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

class PlayerAnimation;
class PlayerAttack;
class PlayerMovement;
class PlayerSkill;
class PlayerStatusInfo;
namespace Palvo {
class AutoMoveComponent;
}

// The soldier's hub: finds its sibling components once and, every frame,
// runs what the state word asks for (walk, fire, reload, skill). One per
// level scene, on the soldier; GameMgr.player points at it.
class PlayerController : public MonoSingleton<PlayerController> {
 public:
  eng::Ref<PlayerAnimation> my_Animation;
  eng::Ref<PlayerMovement> my_Movement;
  eng::Ref<PlayerStatusInfo> my_StatusInfo;
  eng::Ref<PlayerAttack> my_Attack;
  eng::Ref<PlayerSkill> my_Skill;
  int getDamage = 0;
  bool needPose = false;
  eng::Ref<eng::GameObject> playerModel;
  eng::Ref<eng::Camera> playerCamera;
  eng::Ref<eng::GameObject> poseCamera;
  eng::Ref<eng::Transform> weaponPos;  // shown in first person
  // The holder of the third-person body ("ModelPos"), shown in third person.
  // Keep it active in the scene: the body registers for the third-person
  // switch when it wakes, and the glide's end hides it.
  eng::Ref<eng::Transform> playerPos;
  std::vector<eng::Ref<eng::Transform>> randomTargets;
  std::vector<eng::Ref<eng::Transform>> posLock;
  // Found on the soldier, not driven here. A mover without waypoints logs
  // an error when it first runs, so the soldier carries none until it moves.
  eng::Ref<Palvo::AutoMoveComponent> autoMoveComponent;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Runs, in a fixed order, the action of every flag set in `state`.
  void CkeckPlayerState(int state);
  void PlayerSearchRoad();
  void PlayerAddCountAttack();
  void PlayerKeepAttack();
  void PlayerGetHit();
  void PlayerStay() {}

  // First person shows the weapon holder and hides the body holder.
  void SwitchView(bool isFirst);
  void PlayerShowPose();
  // Pins the locked transforms and the first-person camera to their parents.
  void LockPostition();
  void InitBoss() {}
};

}  // namespace qb
