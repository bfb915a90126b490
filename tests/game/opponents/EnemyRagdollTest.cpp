/*
 * Kills shipped enemy prefabs in a running engine and lets the physics decide where their ragdolls
 * come to rest. The first two tests lay a flat floor, instantiate a prefab, run five frames with
 * the enemy alive, kill it through EnemyGetHit, put the time scale back to normal and read the
 * body's pose after 2.5 seconds. The third runs no frames: it looks up parameter and state names
 * in the animator controller of each listed prefab.
 */
#include "game/core/services/TimeScaleMgr.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/RagdollMgr.h"
#include "tests/support/GameFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

namespace qb {
namespace {

// The shipped enemies shot on flat ground: each falls as a ragdoll that
// lands near where it stood, lying down, its head still on its shoulders.
class EnemyRagdollTest : public test::GameFixture {};

TEST_F(EnemyRagdollTest, AShotEnemyFallsOverNearWhereItStoodWithItsHeadOn) {
  eng::GameObject* ground = eng::GameObject::Create("Ground");
  // The box is 1 unit thick and centred at -0.5, so its top face lies at y = 0, where the enemies
  // stand.
  ground->transform()->set_position({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->set_size({200, 1, 200});
  for (const char* name : {"Soldier01", "Heavy01", "Sniper01"}) {
    SCOPED_TRACE(name);
    const eng::GameObject* original = eng::Resources::Load<eng::GameObject>(std::string("Prefabs/Enemy/") + name);
    ASSERT_NE(original, nullptr);
    eng::GameObject* made = eng::Instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    Enemy* enemy = made->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    enemy->my_StopAction = true;
    enemy->GenerateEnemyLevel(0);
    RagdollMgr* ragdoll = made->GetComponent<RagdollMgr>();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_FALSE(ragdoll->ragdollRigidbodys.empty());
    engine.RunFrames(5);
    // Index 0 must be the body limb, since every pose check below reads it; the tag check on it
    // confirms that order.
    eng::Rigidbody* body = ragdoll->ragdollRigidbodys[0].get();
    eng::Transform* head = made->transform()->Find("Model/Body/Head");
    ASSERT_NE(head, nullptr);
    for (auto& limb : ragdoll->ragdollRigidbodys) EXPECT_TRUE(limb->isKinematic());
    EXPECT_EQ(head->gameObject()->tag(), "EnemyHead");
    EXPECT_EQ(body->gameObject()->tag(), "EnemyBody");

    // Shot in the chest from the soldier's side (-z), as his bullets do.
    enemy->EnemyGetHit(enemy->enemyHealth, body, {0, 0, 1}, 40, false);
    // The damage passed was the enemy's whole health, so one hit must kill. No frame has run
    // since, so the limbs are handed to the physics within the call itself.
    EXPECT_FALSE(enemy->enemyAlive);
    EXPECT_FALSE(body->isKinematic());
    // A kill by EnemyGetHit leaves time slowed down. Without this reset the body could still be in
    // mid-fall when its pose is read.
    TimeScaleMgr::SetTimeScaleNormal();
    engine.RunSeconds(2.5);
    const glm::vec3 at = body->transform()->position();
    // An up.y of 0.5 is a tilt of 60 degrees, so the body has to lean further than that to pass.
    EXPECT_LT(body->transform()->up().y, 0.5f) << "lying, not standing";
    EXPECT_GT(at.z, 0.5f) << "knocked away from the shooter";
    EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 8.0f) << "a fall, not a flight";
    EXPECT_GT(at.y, -0.3f) << "on the ground, not through it";
    // The head belongs 1.65 - 0.9 = 0.75 above the body's origin, measured in the body's own
    // space. TransformPoint turns that offset with the fallen body, so the check holds whichever
    // way it lies.
    EXPECT_LT(glm::distance(head->position(), body->transform()->TransformPoint({0, 1.65f - 0.9f, 0})), 0.05f)
        << "the head stays on";
    EXPECT_TRUE(made->GetComponentInChildren<eng::Animator>(true) == nullptr ||
                !made->GetComponentInChildren<eng::Animator>(true)->enabled());
    // The extra frame lets the removal take effect before the next enemy is made on the same spot.
    eng::Destroy(made);
    engine.RunFrame();
  }
}

// A kill that names no limb (a skill's, a scripted one) still knocks the
// body over rather than leaving it balanced on its feet.
TEST_F(EnemyRagdollTest, AKillWithoutAHitLimbStillFellsTheBody) {
  eng::GameObject* ground = eng::GameObject::Create("Ground");
  ground->transform()->set_position({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->set_size({200, 1, 200});
  const eng::GameObject* original = eng::Resources::Load<eng::GameObject>("Prefabs/Enemy/Soldier01");
  ASSERT_NE(original, nullptr);
  eng::GameObject* made = eng::Instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  Enemy* enemy = made->GetComponent<Enemy>();
  RagdollMgr* ragdoll = made->GetComponent<RagdollMgr>();
  ASSERT_TRUE(enemy && ragdoll && !ragdoll->ragdollRigidbodys.empty());
  enemy->my_StopAction = true;
  enemy->GenerateEnemyLevel(0);
  engine.RunFrames(5);
  // The damage is far above any health in play, so the hit kills without reading enemyHealth. The
  // force is 5 against the 40 used above, and the distance asked for below is smaller too.
  enemy->EnemyGetHit(1e6f, nullptr, {0, 0, 1}, 5, false);
  TimeScaleMgr::SetTimeScaleNormal();
  engine.RunSeconds(2.5);
  eng::Transform* body = ragdoll->ragdollRigidbodys[0]->transform();
  EXPECT_LT(body->up().y, 0.5f) << "lying, not standing";
  EXPECT_GT(body->position().z, 0.2f) << "fallen away from the shooter";
}

// Every parameter the enemy code sets is in every shipped enemy's animator,
// and each behaviour has a state to play.
TEST_F(EnemyRagdollTest, EveryEnemyAnimatorAnswersWhatTheBehaviourSets) {
  for (const char* name : {"Soldier01", "Soldier02", "Soldier03", "Heavy01", "Sniper01", "Rocketeer01"}) {
    SCOPED_TRACE(name);
    const eng::GameObject* original = eng::Resources::Load<eng::GameObject>(std::string("Prefabs/Enemy/") + name);
    ASSERT_NE(original, nullptr);
    // Reads the loaded prefab itself, with no copy made; passing true includes children that are
    // switched off.
    const eng::Animator* animator = original->GetComponentInChildren<eng::Animator>(true);
    ASSERT_NE(animator, nullptr);
    const eng::AnimatorController* controller = animator->runtimeAnimatorController();
    ASSERT_NE(controller, nullptr);
    for (const char* parameter : {"Run", "isAim", "Atk", "ThrowGrenade", "Roll", "Crouch", "Lean", "Swim", "Hit"})
      EXPECT_NE(controller->FindParameter(parameter), nullptr) << parameter;
    for (const char* state : {"Idle", "Run", "Walk", "Aim", "Atk", "ThrowGrenade", "Roll", "Duck", "Crouch", "Rise",
                              "Lean", "Swim", "Hit"})
      EXPECT_NE(controller->FindState(state), nullptr) << state;
  }
}

}  // namespace
}  // namespace qb
