#include "PhysicsTestKit.h"

#include "engine/core/HeapCount.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

using Lines = std::vector<std::string>;
using test::ContactLog;
using test::PhysicsTest;

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, KinematicBodyMovedByItsTransformEntersStaysInAndLeavesATrigger) {
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->set_isTrigger(true);
  auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
  SphereCollider* bullet = Sphere("Bullet", {-4, 0, 0}, 0.25f);
  bullet->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
  auto* bulletLog = bullet->gameObject()->AddComponent<ContactLog>();

  float enteredAt = 0;
  bulletLog->onTriggerEnter = [&](Collider&) { enteredAt = bullet->transform()->position().x; };
  for (int frame = 0; frame < 60; ++frame) {
    bullet->transform()->Translate({0.15f, 0, 0});
    engine.RunFrame();
  }
  EXPECT_EQ(zoneLog->Folded(), (Lines{"TriggerEnter:Bullet", "TriggerStay:Bullet", "TriggerExit:Bullet"}));
  EXPECT_EQ(bulletLog->Folded(), (Lines{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"}));
  EXPECT_EQ(bulletLog->Count("TriggerEnter:Zone"), 1);
  EXPECT_GT(bulletLog->Count("TriggerStay:Zone"), 5);
  // It touches the zone's face at x = -1 with its radius of 0.25.
  EXPECT_GT(enteredAt, -1.25f - 0.3f);
  EXPECT_LT(enteredAt, -1.25f + 0.3f);
  EXPECT_TRUE(zoneLog->collisions.empty());
}

TEST_F(ContactTest, ContactsAreFoundEveryStepSoOneInsideAFrameIsNotMissed) {
  EngineOptions slow;
  slow.fixedFrameStep = 0.16;  // eight physics steps to a frame
  Engine engine(slow);
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {0.5f, 2, 2});
  zone->set_isTrigger(true);
  auto* log = zone->gameObject()->AddComponent<ContactLog>();
  Rigidbody* shot = Crate("Shot", {-0.6f, 0, 0});
  shot->gameObject()->GetComponent<BoxCollider>()->set_size(glm::vec3(0.2f));
  shot->set_useGravity(false);
  shot->set_velocity({10, 0, 0});

  engine.RunFrame();
  EXPECT_NEAR(shot->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_EQ(log->Folded(), (Lines{"TriggerEnter:Shot", "TriggerStay:Shot", "TriggerExit:Shot"}));
}

TEST_F(ContactTest, AFallingBodyHitsTheGroundOnce) {
  BoxCollider* ground = Ground();
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  Rigidbody* crate = Crate("Crate", {0, 3, 0});
  auto* crateLog = crate->gameObject()->AddComponent<ContactLog>();

  engine.RunSeconds(3.0f);
  EXPECT_EQ(crateLog->lines, (Lines{"CollisionEnter:Ground"}));
  EXPECT_EQ(groundLog->lines, (Lines{"CollisionEnter:Crate"}));
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);

  ASSERT_EQ(crateLog->collisions.size(), 1u);
  const Collision& hit = crateLog->collisions[0];
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, ground->transform());
  // It fell 2.5 units: about 7 units per second, the ground coming up at it.
  EXPECT_NEAR(hit.relativeVelocity.y, 7.0f, 0.6f);
  ASSERT_FALSE(hit.contacts.empty());
  for (const ContactPoint& p : hit.contacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    // Found at the start of the step that brought it in: up to a step's fall deep.
    EXPECT_NEAR(p.point.y, 0.0f, 0.15f);
  }
  const Collision& seen = groundLog->collisions.at(0);
  EXPECT_EQ(seen.rigidbody, crate);
  EXPECT_NEAR(seen.relativeVelocity.y, -7.0f, 0.6f);
  EXPECT_NEAR(seen.contacts.at(0).normal.y, -1.0f, 1e-3f);

  // Lifted off by game code: the contact ends.
  crate->transform()->set_position({0, 5, 0});
  engine.RunFrames(3);
  EXPECT_EQ(crateLog->lines.back(), "CollisionExit:Ground");
  EXPECT_EQ(groundLog->lines.back(), "CollisionExit:Crate");
}

TEST_F(ContactTest, StaticAndKinematicSolidsTellNothingToEachOther) {
  auto* groundLog = Ground()->gameObject()->AddComponent<ContactLog>();
  BoxCollider* post = Box("Post", {0, 0, 0});
  post->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
  BoxCollider* wall = Box("Wall", {0.5f, 0, 0});
  auto* wallLog = wall->gameObject()->AddComponent<ContactLog>();
  engine.RunFrames(10);
  EXPECT_TRUE(groundLog->lines.empty());
  EXPECT_TRUE(wallLog->lines.empty());
}

TEST_F(ContactTest, TheBodysObjectHearsContactsOfItsChildColliders) {
  Ground();
  GameObject* root = Object("Barrel", {0, 3, 0});
  root->AddComponent<Rigidbody>();
  auto* rootLog = root->AddComponent<ContactLog>();
  GameObject* child = GameObject::Create("Hull", root->transform());
  child->transform()->set_localPosition({0, -1, 0});
  auto* hull = child->AddComponent<BoxCollider>();
  auto* childLog = child->AddComponent<ContactLog>();

  engine.RunSeconds(2.0f);
  EXPECT_EQ(rootLog->lines, (Lines{"CollisionEnter:Ground"}));
  EXPECT_EQ(childLog->lines, (Lines{"CollisionEnter:Ground"}));
  EXPECT_EQ(hull->attachedRigidbody(), root->GetComponent<Rigidbody>());
  EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.02f);
}

TEST_F(ContactTest, DestroyingObjectsInsideContactCallsIsSafe) {
  BoxCollider* ground = Ground();
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  std::vector<Rigidbody*> crates;
  for (int i = 0; i < 3; ++i) crates.push_back(Crate("Crate" + std::to_string(i), {i * 2.0f, 0.6f, 0}));
  // Every crate lands in the same step; the ground destroys each one it hears of.
  int destroyed = 0;
  groundLog->onCollisionEnter = [&](const Collision& c) {
    Destroy(c.gameObject);
    ++destroyed;
  };
  std::vector<ContactLog*> crateLogs;
  for (Rigidbody* crate : crates) crateLogs.push_back(crate->gameObject()->AddComponent<ContactLog>());
  std::vector<Ref<ContactLog>> refs(crateLogs.begin(), crateLogs.end());

  // A trigger that destroys itself on the first thing it meets.
  BoxCollider* mine = Box("Mine", {10, 0.5f, 0});
  mine->set_isTrigger(true);
  int mineHits = 0;
  mine->gameObject()->AddComponent<ContactLog>()->onTriggerEnter = [&](Collider&) {
    ++mineHits;
    Destroy(mine->gameObject());
  };
  Rigidbody* walker = Crate("Walker", {10, 0.6f, 0});
  walker->set_isKinematic(true);
  Rigidbody* second = Crate("Second", {10, 0.6f, 0.2f});
  second->set_isKinematic(true);

  engine.RunSeconds(1.0f);
  EXPECT_EQ(destroyed, 3);
  for (auto& ref : refs) EXPECT_FALSE(ref);
  EXPECT_EQ(mineHits, 1);
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 2u);
  // The ground is still there for the next crate.
  Ref<Rigidbody> late = Crate("Late", {0, 2, 0});
  engine.RunSeconds(1.0f);
  EXPECT_EQ(destroyed, 4);
  EXPECT_FALSE(late);
}

TEST_F(ContactTest, LeavingTheWorldEndsContactsSilentlyAndComingBackEntersAgain) {
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->set_isTrigger(true);
  auto* log = zone->gameObject()->AddComponent<ContactLog>();
  Rigidbody* guard = Crate("Guard", {0, 0, 0});
  guard->set_isKinematic(true);
  engine.RunFrames(3);
  ASSERT_EQ(log->Count("TriggerEnter:Guard"), 1);

  guard->gameObject()->SetActive(false);
  engine.RunFrames(3);
  EXPECT_EQ(log->Count("TriggerExit:Guard"), 0);
  log->lines.clear();
  guard->gameObject()->SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(log->Folded(), (Lines{"TriggerEnter:Guard", "TriggerStay:Guard"}));

  // Turning the trigger solid is a new kind of contact: leave one, enter the other.
  log->lines.clear();
  guard->set_isKinematic(false);
  guard->set_useGravity(false);
  zone->set_isTrigger(false);
  engine.RunFrames(2);
  ASSERT_FALSE(log->lines.empty());
  EXPECT_EQ(log->lines[0], "TriggerExit:Guard");
  EXPECT_EQ(log->Count("CollisionEnter:Guard"), 1);
}

// Counts trigger stays without keeping anything, so that it allocates nothing itself.
class StayCounter : public Component {
 public:
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

TEST_F(ContactTest, StepsWithSteadyContactsAllocateNothing) {
  Ground();
  Crate("Resting", {0, 0.5f, 0});
  Rigidbody* drifting = Crate("Drifting", {20, 5, 0});
  drifting->set_useGravity(false);
  drifting->set_velocity({0, 0, 0.5f});
  BoxCollider* zone = Box("Zone", {-10, 1, 0}, {4, 4, 4});
  zone->set_isTrigger(true);
  auto* counter = zone->gameObject()->AddComponent<StayCounter>();
  for (const char* name : {"Guest1", "Guest2", "Guest3"}) {
    SphereCollider* guest = Sphere(name, {-10, 1, 0}, 0.3f);
    guest->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
  }

  engine.RunSeconds(1.0f);
  ASSERT_GT(counter->stays, 0);
  const int staysBefore = counter->stays;
  const std::uint64_t before = HeapCount::Allocations();
  for (int frame = 0; frame < 60; ++frame) engine.RunFrame();
  EXPECT_EQ(HeapCount::Allocations() - before, 0u);
  // The three guests stayed through every physics step of that second.
  const int stays = counter->stays - staysBefore;
  EXPECT_EQ(stays % 3, 0);
  EXPECT_GE(stays, 3 * 45);
}

// What a fight is made of: bodies meeting anew again and again. Once the
// world's lists have their size, a step with fresh contacts allocates
// nothing, and every handler still reads the points of its own contact.
class ContactCounter : public Component {
 public:
  int enters = 0;
  int pointsUp = 0;  // points whose normal points up, as the ground pushes a crate
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    for (const ContactPoint& p : c.contacts) pointsUp += p.normal.y > 0.9f ? 1 : 0;
  }
};

TEST_F(ContactTest, BodiesMeetingAnewAllocateNothingAndEachHandlerReadsItsOwnPoints) {
  Ground();
  std::vector<Rigidbody*> crates;
  std::vector<ContactCounter*> counters;
  for (int i = 0; i < 4; ++i) {
    crates.push_back(Crate(("Crate" + std::to_string(i)).c_str(), {i * 3.0f, 2, 0}));
    counters.push_back(crates.back()->gameObject()->AddComponent<ContactCounter>());
  }
  auto dropAll = [&] {
    for (std::size_t i = 0; i < crates.size(); ++i) {
      crates[i]->transform()->set_position({static_cast<float>(i) * 3.0f, 1.2f, 0});
      crates[i]->set_velocity({0, 0, 0});
    }
    engine.RunFrames(40);
  };
  dropAll();
  dropAll();
  const int entersBefore = counters[0]->enters;
  const std::uint64_t before = HeapCount::Allocations();
  for (int round = 0; round < 5; ++round) dropAll();
  EXPECT_EQ(HeapCount::Allocations() - before, 0u);
  EXPECT_EQ(counters[0]->enters - entersBefore, 5) << "each drop meets the ground once";
  for (ContactCounter* c : counters) EXPECT_GE(c->pointsUp, c->enters) << "each enter carries its ground points";
}

TEST_F(ContactTest, APooledBodyGoingOutAndBackAllocatesNothing) {
  Ground();
  Rigidbody* shot = Crate("Shot", {0, 3, 0});
  shot->set_useGravity(false);
  GameObject* go = shot->gameObject();
  auto cycle = [&] {
    go->SetActive(false);
    engine.RunFrame();
    go->SetActive(true);
    engine.RunFrame();
  };
  cycle();
  const std::uint64_t before = HeapCount::Allocations();
  for (int i = 0; i < 10; ++i) cycle();
  EXPECT_EQ(HeapCount::Allocations() - before, 0u);
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1u);
}

// A dog's body box catches bullets as a trigger on a kinematic body and
// turns solid and dynamic when it dies, in the middle of a fight: the switch
// allocates nothing, whichever of collider and body came first, and the body
// then falls onto the ground like any solid one.
TEST_F(ContactTest, ATriggerTurningSolidOnItsBodyAllocatesNothingAndThenFalls) {
  for (const bool bodyFirst : {false, true}) {
    SCOPED_TRACE(bodyFirst ? "body first" : "collider first");
    Engine engine;
    RegisterPhysicsComponents();
    Ground();
    GameObject* limb = Object("Limb", {0, 2, 0});
    Rigidbody* body = nullptr;
    if (bodyFirst) body = limb->AddComponent<Rigidbody>();
    auto* box = limb->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    if (!bodyFirst) body = limb->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    engine.RunFrames(3);

    const std::uint64_t before = HeapCount::Allocations();
    box->set_isTrigger(false);
    body->set_isKinematic(false);
    body->WakeUp();
    engine.RunFrame();
    EXPECT_EQ(HeapCount::Allocations() - before, 0u);
    engine.RunSeconds(2.0f);
    EXPECT_NEAR(limb->transform()->position().y, 0.5f, 0.1f) << "it rests on the ground";
  }
}

// Counts trigger enters without keeping anything.
class EnterCounter : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

// A rocket from a pool: a trigger on a body, switched off after its blast
// and on again at the muzzle. Coming back allocates nothing and it meets the
// same wall again like a fresh one.
TEST_F(ContactTest, APooledTriggerOnABodyComesBackWithoutAllocatingAndEntersAgain) {
  Box("Wall", {5, 0, 0}, {1, 4, 4});
  SphereCollider* rocket = Sphere("Rocket", {0, 0, 0}, 0.2f);
  rocket->set_isTrigger(true);
  Rigidbody* body = rocket->gameObject()->AddComponent<Rigidbody>();
  body->set_useGravity(false);
  auto* log = rocket->gameObject()->AddComponent<EnterCounter>();
  GameObject* go = rocket->gameObject();
  auto flight = [&] {
    go->transform()->set_position({0, 0, 0});
    go->SetActive(true);
    for (int frame = 0; frame < 40; ++frame) {
      go->transform()->Translate({0.2f, 0, 0});
      engine.RunFrame();
    }
    go->SetActive(false);
    engine.RunFrame();
  };
  flight();
  flight();
  ASSERT_EQ(log->enters, 2);
  const std::uint64_t before = HeapCount::Allocations();
  for (int i = 0; i < 5; ++i) flight();
  EXPECT_EQ(HeapCount::Allocations() - before, 0u);
  EXPECT_EQ(log->enters, 7) << "each flight meets the wall";
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u) << "only the wall while the rocket is off";
}

}  // namespace
}  // namespace eng
