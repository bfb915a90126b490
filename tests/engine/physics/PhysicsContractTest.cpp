#include "PhysicsTestKit.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// A collider or body handed to a physics world it never joined would corrupt
// both worlds' bookkeeping: the program stops instead.
TEST(PhysicsContractDeathTest, AColliderOrBodyUsedWithAForeignWorldStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Engine engine;
        GameObject* box = GameObject::Create("Crate");
        auto* collider = box->AddComponent<BoxCollider>();
        engine.RunFrames(1);
        PhysicsWorld foreign;
        foreign.RemoveCollider(*collider);
      },
      "belongs to another physics world");
  EXPECT_DEATH(
      {
        Engine engine;
        GameObject* box = GameObject::Create("Crate");
        box->AddComponent<BoxCollider>();
        auto* body = box->AddComponent<Rigidbody>();
        engine.RunFrames(1);
        PhysicsWorld foreign;
        foreign.RemoveBody(*body);
      },
      "belongs to another physics world");
}

}  // namespace
}  // namespace eng
