/*
 * Checks how rigidbodies move, take forces, own the colliders below them and survive copying,
 * along with how a faulty mesh is handled. Tests mostly set up crates through the fixture, advance
 * time and compare the transform with the body's own state. Time advances in whole frames where
 * the engine loop matters, and by one direct physics step where an exact change of speed is
 * measured. Bounds on falling bodies follow from free fall at 9.81: half a second gives about 1.2
 * units and a speed of 4.9.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

using test::PhysicsTest;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, KinematicToDynamicAndBackKeepsPositionAndMass) {
  Rigidbody* body = Crate("Crate", {0, 10, 0}, 3.0f);
  body->set_isKinematic(true);
  engine.RunSeconds(1.0f);
  EXPECT_EQ(body->transform()->position(), glm::vec3(0, 10, 0));

  body->set_isKinematic(false);
  // The switch itself must not move the body or touch its mass; falling starts with the time that
  // runs afterwards.
  EXPECT_EQ(body->transform()->position(), glm::vec3(0, 10, 0));
  EXPECT_EQ(body->position(), glm::vec3(0, 10, 0));
  EXPECT_FLOAT_EQ(body->mass(), 3.0f);
  engine.RunSeconds(0.5f);
  float fallen = body->transform()->position().y;
  EXPECT_LT(fallen, 9.0f);
  EXPECT_LT(body->velocity().y, -4.0f);

  body->set_isKinematic(true);
  // Turning kinematic drops the falling speed at once, with no step in between.
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  engine.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(body->transform()->position().y, fallen);
  EXPECT_FLOAT_EQ(body->mass(), 3.0f);
  // A kinematic body ignores forces; a dynamic one feels them through its mass.
  body->AddForce({0, 30, 0}, ForceMode::Impulse);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));

  body->set_isKinematic(false);
  body->set_useGravity(false);
  body->AddForce({0, 30, 0}, ForceMode::Impulse);
  // 30 / 3 = 10, readable before any step has run. It also shows that the impulse given while
  // kinematic was dropped, not saved up: with both the speed would be 20.
  EXPECT_NEAR(body->velocity().y, 10.0f, 1e-4f);
  engine.RunFrames(3);
  EXPECT_GT(body->transform()->position().y, fallen);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndReportsItsSpeed) {
  Rigidbody* body = Crate("Lift", {0, 0, 0});
  body->set_isKinematic(true);
  for (int i = 0; i < 30; ++i) {
    // 0.05 units a frame at 60 frames a second is 3 units a second, the speed the body must report
    // although nothing sets its velocity.
    body->transform()->Translate({0, 0.05f, 0});
    engine.RunFrame();
  }
  // The margin is a little over one frame's move of 0.05, so the body may trail its transform by a
  // frame.
  EXPECT_NEAR(body->position().y, body->transform()->position().y, 0.06f);
  EXPECT_NEAR(body->velocity().y, 3.0f, 0.8f);
  EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirNamesSay) {
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step of 0.02 s, for 10 units on a body of mass 2
  };
  // Force and Acceleration act over the step's time, the other two at once; Force and Impulse are
  // divided by the mass. For 10 units on mass 2 the speeds are 0.1, 0.2, 5 and 10.
  for (const Case& c : {Case{ForceMode::Force, 10 * 0.02f / 2}, Case{ForceMode::Acceleration, 10 * 0.02f},
                        Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* body = Crate("Probe", {0, 0, 0}, 2.0f);
    body->set_useGravity(false);
    body->AddForce({10, 0, 0}, c.mode);
    // One direct step fixes the time the force acts for; a frame is not the same length as a step.
    PhysicsWorld::Get().Step(0.02f);
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
    // Each probe starts at the origin, so the last one has to go before the next is made, or the
    // two would overlap.
    Destroy(body->gameObject());
  }
}

TEST_F(RigidbodyTest, ExplosionPushesNearerBodiesHarderAndWakesSleepingOnes) {
  Ground();
  Rigidbody* near = Crate("Near", {2, 0.5f, 0});
  Rigidbody* far = Crate("Far", {5, 0.5f, 0});
  Rigidbody* outside = Crate("Outside", {12, 0.5f, 0});
  // The crates need time to settle and fall asleep, since waking them is what the blast is tested
  // for.
  engine.RunSeconds(4.0f);
  for (Rigidbody* body : {near, far, outside}) ASSERT_TRUE(body->IsSleeping()) << body->gameObject()->name();
  glm::vec3 restingOutside = outside->transform()->position();

  // The blast is level with the crates' centres and reaches 10 units. The crates at 2 and 5 are
  // inside; the one at 12 has its nearest face at 11.5 and must not even be woken.
  for (Rigidbody* body : {near, far, outside}) body->AddExplosionForce(2000, {0, 0.5f, 0}, 10, 0);
  EXPECT_FALSE(near->IsSleeping());
  EXPECT_FALSE(far->IsSleeping());
  EXPECT_TRUE(outside->IsSleeping());
  engine.RunFrames(2);
  float nearSpeed = glm::length(near->velocity());
  float farSpeed = glm::length(far->velocity());
  EXPECT_GT(farSpeed, 1.0f);
  EXPECT_GT(nearSpeed, farSpeed * 1.5f);
  EXPECT_GT(near->velocity().x, 0.0f);
  EXPECT_EQ(outside->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(outside->transform()->position(), restingOutside);

  // A lower apparent centre lifts the body.
  Rigidbody* lifted = Crate("Lifted", {-3, 0.5f, 0});
  lifted->set_useGravity(false);
  lifted->AddExplosionForce(2000, {0, 0.5f, 0}, 10, 3);
  PhysicsWorld::Get().Step(0.02f);
  // The crate is at negative x, so -velocity.x is its speed away from the blast. Lowering the
  // centre by 3 puts it at y = -2.5, from where the line to the crate's centre rises 3 over 3; the
  // test asks for half that slope.
  EXPECT_GT(lifted->velocity().y, 0.5f * -lifted->velocity().x);
}

TEST_F(RigidbodyTest, DynamicBodyMovedByGameCodeCarriesOnFromThere) {
  Rigidbody* body = Crate("Crate", {0, 50, 0});
  engine.RunSeconds(0.5f);
  glm::vec3 speed = body->velocity();
  // Moving the transform of a falling body must carry the simulated body along, not be overwritten
  // by its old pose.
  body->transform()->set_position({20, 50, 0});
  engine.RunFrame();
  EXPECT_NEAR(body->transform()->position().x, 20.0f, 1e-4f);
  EXPECT_GT(body->transform()->position().y, 49.0f);
  // The move keeps the speed: after another frame of falling, y velocity is no higher than before.
  EXPECT_LE(body->velocity().y, speed.y);
}

TEST_F(RigidbodyTest, ColliderMovedUnderABodyRidesOnItAndStaysBehindWhenTakenOff) {
  Rigidbody* carrier = Crate("Carrier", {0, 10, 0});
  carrier->set_isKinematic(true);
  BoxCollider* cargo = Box("Cargo", {5, 10, 0});
  EXPECT_EQ(cargo->attachedRigidbody(), nullptr);

  // The cargo must keep its world position when it gets a parent. Were {5, 10, 0} taken as an
  // offset, it would sit at y = 20 and fail the height check below.
  cargo->transform()->SetParent(carrier->transform());
  engine.RunFrames(2);
  EXPECT_EQ(cargo->attachedRigidbody(), carrier);
  EXPECT_EQ(carrier->colliders().size(), 2u);
  carrier->set_isKinematic(false);
  engine.RunSeconds(0.5f);
  EXPECT_LT(cargo->transform()->position().y, 9.0f);
  // The cargo has no body of its own, so it falls as a rigid part of the carrier and the offset of
  // 5 stays.
  EXPECT_NEAR(cargo->transform()->position().x - carrier->transform()->position().x, 5.0f, 1e-3f);

  cargo->transform()->SetParent(nullptr);
  engine.RunFrames(2);
  EXPECT_EQ(cargo->attachedRigidbody(), nullptr);
  EXPECT_EQ(carrier->colliders().size(), 1u);
  // Read after the frames that detach the cargo. From here the carrier falls on while the cargo,
  // now static, must not move at all.
  float y = cargo->transform()->position().y;
  engine.RunSeconds(0.5f);
  EXPECT_EQ(cargo->transform()->position().y, y);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, y, -10}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, cargo);
}

TEST_F(RigidbodyTest, CollidersOfARemovedBodyStayAsStaticOnesOrJoinTheBodyAbove) {
  GameObject* cart = Object("Cart", {0, 10, 0});
  auto* cartBody = cart->AddComponent<Rigidbody>();
  cartBody->set_isKinematic(true);
  GameObject* wheel = GameObject::Create("Wheel", cart->transform());
  wheel->transform()->set_localPosition({0, -1, 0});
  auto* wheelBody = wheel->AddComponent<Rigidbody>();
  auto* rim = wheel->AddComponent<SphereCollider>();
  // A collider belongs to the nearest body at or above its object, here the wheel's and not the
  // cart's.
  EXPECT_EQ(rim->attachedRigidbody(), wheelBody);

  Destroy(wheelBody);
  // The collider changes hands as soon as the body is destroyed, without a frame: first to the
  // cart's body, then to none, while staying in the world.
  EXPECT_EQ(rim->attachedRigidbody(), cartBody);
  Destroy(cartBody);
  EXPECT_EQ(rim->attachedRigidbody(), nullptr);
  EXPECT_TRUE(rim->inPhysicsWorld());
  engine.RunSeconds(0.5f);
  // The cart stood at 10 and the wheel hangs one below it; with no body left, nothing falls.
  EXPECT_EQ(wheel->transform()->position(), glm::vec3(0, 9, 0));
  EXPECT_TRUE(Physics::Raycast({0, 9, -5}, {0, 0, 1}));
}

// Free fall at a time scale, with the fixed step the game sets with it,
// sampled after each count of frames (1/60 s of real time each).
struct Fall {
  float speed;
  float fallen;
};
// The frame counts are totals from the start and must not decrease: {31, 61, 91} runs 31, 30 and
// 30 frames, taking a sample after each.
std::vector<Fall> FallAt(float timeScale, std::vector<int> frames) {
  Engine engine;
  Time::set_timeScale(timeScale);
  // Scaling the step with time keeps the number of steps per real second: at 0.1 a step is 0.002 s
  // of game time, which still takes 0.02 s of real time.
  Time::set_fixedDeltaTime(0.02f * timeScale);
  GameObject* go = GameObject::Create("Stone");
  go->transform()->set_position({0, 1000, 0});
  go->AddComponent<SphereCollider>();
  auto* body = go->AddComponent<Rigidbody>();
  std::vector<Fall> samples;
  int ran = 0;
  for (int f : frames) {
    engine.RunFrames(f - ran);
    ran = f;
    samples.push_back({-body->velocity().y, 1000.0f - go->transform()->position().y});
  }
  return samples;
}

TEST_F(RigidbodyTest, SlowMotionSlowsFallingBySameFactorInRealTime) {
  // Between frames 31 and 91 lies one real second (off the step boundaries).
  std::vector<Fall> normal = FallAt(1.0f, {31, 61, 91});
  std::vector<Fall> slow = FallAt(0.1f, {31, 91, 610});
  // Both gains span frames 31 to 91, which are index 2 in the normal run but index 1 in the slow
  // one.
  float normalGain = normal[2].speed - normal[0].speed;
  float slowGain = slow[1].speed - slow[0].speed;
  EXPECT_NEAR(normalGain, 9.81f, 0.01f);
  EXPECT_NEAR(slowGain, normalGain * 0.1f, 0.002f);
  // Ten times the real time: as fast and as far as one second at full speed,
  // give or take the one coarse step that the full-speed run rounds away.
  EXPECT_NEAR(slow[2].speed, normal[1].speed, normal[1].speed * 0.03f);
  EXPECT_NEAR(slow[2].fallen, normal[1].fallen, normal[1].fallen * 0.03f);
}

TEST_F(RigidbodyTest, TemplatesSetFieldsAndCopiesKeepThem) {
  const char* text = R"({
    "name": "Bomb", "layer": 10,
    "components": [
      {"type": "Rigidbody", "mass": 4, "useGravity": false, "isKinematic": true, "drag": 0.5},
      {"type": "BoxCollider", "size": [2, 1, 1], "center": [0, 1, 0], "isTrigger": true}
    ]
  })";
  GameObject* original = Templates::Build(nlohmann::json::parse(text), "Bomb.json");
  ASSERT_NE(original, nullptr);
  GameObject* bomb = Instantiate(original);
  auto* body = bomb->GetComponent<Rigidbody>();
  auto* box = bomb->GetComponent<BoxCollider>();
  ASSERT_TRUE(body && box);
  EXPECT_FLOAT_EQ(body->mass(), 4.0f);
  EXPECT_FALSE(body->useGravity());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FLOAT_EQ(body->drag(), 0.5f);
  EXPECT_EQ(box->size(), glm::vec3(2, 1, 1));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->attachedRigidbody(), body);

  bomb->SetActive(false);
  // The copy is taken from an inactive object and switched on afterwards, so its body and collider
  // have to join the world with the copied settings.
  GameObject* copy = Instantiate(bomb);
  copy->SetActive(true);
  copy->transform()->set_position({0, 0, 10});
  engine.RunFrame();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 1, 10}, {1, 0, 0}, 100.0f, 1u << 10, hit));
  EXPECT_EQ(hit.rigidbody, copy->GetComponent<Rigidbody>());
  // The box is two wide, so its face is at x = -1, four units from the ray's start. With a size of
  // 1 the distance would be 4.5.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

  LogCapture log;
  Templates::Build(nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "SphereCollider", "size": 2}]})"),
                   "Bad.json");
  // The message leads to the faulty field: file, index in the component list, type, then field
  // name.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad.json: /components/0 (SphereCollider)/size: unknown field"))
      << (log.Lines().empty() ? "" : log.Lines().back().text);
}

TEST_F(RigidbodyTest, BadMeshIsLoggedOnceAndLeavesNoCollider) {
  LogCapture log;
  MeshCollider* mesh = Object("Rock", {0, 0, 5})->AddComponent<MeshCollider>();
  // Two vertices allow the indices 0 and 1, so index 2 makes the whole mesh unusable.
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshCollider on \"Rock\": triangle index 2 outside the 2 vertices"));
  mesh->gameObject()->SetActive(false);
  mesh->gameObject()->SetActive(true);
  // Switching the object off and on makes it try to join the world again, which must not repeat
  // the error.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
  EXPECT_FALSE(mesh->inPhysicsWorld());
  // A usable mesh repairs the collider in place: it joins the world at once, with no need to
  // reactivate the object.
  mesh->SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
  EXPECT_TRUE(mesh->inPhysicsWorld());
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace eng
