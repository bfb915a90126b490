#include "game/bot/BotTargets.h"
#include "game/bot/BotEyes.h"
#include "game/core/events/Tags.h"
#include "game/opponents/Boss1.h"
#include "game/opponents/Boss3.h"
#include "game/opponents/BossDog.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/Grenade.h"
#include "game/opponents/Hostage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

#include "tests/game/bot/BotSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qb {
namespace {

// A boss fight laid out in front of the soldier's eye, and the bot's choice of what to shoot
// among what its eyes show, with the crosshair where a case puts it.
class BotTargetsTest : public test::BotSceneFixture {
 protected:
  // A figure whose feet stand at `at`: a body box `tall` high and a head ball on it.
  template <class T>
  T* Figure(const std::string& name, glm::vec3 at, float tall = 1.6f, eng::Transform* parent = nullptr) {
    return BotSceneFixture::Figure(name, at, {0.6f, tall, 0.6f}, Tags::enemyBody, Tags::enemyHead, parent)
        ->AddComponent<T>();
  }
  Grenade* GrenadeInFlight(glm::vec3 at) {
    eng::GameObject* g = eng::GameObject::Create("Grenade");
    g->transform()->set_position(at);
    g->set_tag(Tags::grenade);
    g->AddComponent<eng::SphereCollider>()->set_radius(0.15f);
    return g->AddComponent<Grenade>();
  }
  // A fortified group: its object carries the group's die check, its gunners are its children.
  eng::Transform* Group(const std::string& name, glm::vec3 at) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->transform()->set_position(at);
    g->AddComponent<Boss3SingleDieCheck>();
    return g->transform();
  }
  glm::vec2 OnScreen(const eng::Component* c) const {
    const glm::vec3 p = eye->WorldToScreenPoint(c->transform()->position() + glm::vec3(0, 1.0f, 0));
    return {p.x, p.y};
  }
  // What the bot would shoot next with the crosshair at `cross`; null for nothing.
  const eng::GameObject* Pick(BotTargets& targets, glm::vec2 cross) {
    eng::Physics::SyncTransforms();
    eyes.Look(*eye, 100.0f);
    const BotEyes::Sighting* s = targets.Pick(eyes.seen(), cross, [](const BotEyes::Sighting&) { return true; });
    return s ? s->owner : nullptr;
  }

  BotEyes eyes;
};

// A boss's grenade in the air is shot before the boss, even with the
// crosshair on the boss and the grenade at the screen's edge.
TEST_F(BotTargetsTest, AGrenadeInFlightGoesBeforeTheBossThatThrewIt) {
  Boss1* boss = Figure<Boss1>("Boss1", {0, 0, 20}, 2.6f);
  Grenade* grenade = GrenadeInFlight({-5, 2.5f, 9});
  BotTargets targets(true);
  EXPECT_EQ(Pick(targets, OnScreen(boss)), grenade->gameObject());
  grenade->getshoot = true;
  EXPECT_EQ(Pick(targets, OnScreen(boss)), boss->gameObject()) << "a grenade already shot is no threat";
}

// The dogs running in are shot before the boss and the soldiers, the nearest
// first whatever the crosshair is on: the near one bites first.
TEST_F(BotTargetsTest, DogsGoFirstNearestFirst) {
  Boss1* boss = Figure<Boss1>("Boss1", {0, 0, 20}, 2.6f);
  Enemy* soldier = Figure<Enemy>("Soldier", {3, 0, 12});
  BossDog* far = Figure<BossDog>("FarDog", {-4, 0, 16}, 0.6f);
  BossDog* near = Figure<BossDog>("NearDog", {5, 0, 9}, 0.6f);
  for (bool headsFirst : {true, false}) {
    SCOPED_TRACE(headsFirst ? "a good shot" : "a poor shot");
    BotTargets targets(headsFirst);
    EXPECT_EQ(Pick(targets, OnScreen(far)), near->gameObject());
    near->enemyAlive = false;
    EXPECT_EQ(Pick(targets, OnScreen(boss)), far->gameObject());
    far->enemyAlive = false;
    // Then the nearest to the crosshair of the rest.
    EXPECT_EQ(Pick(targets, OnScreen(soldier)), soldier->gameObject());
    EXPECT_EQ(Pick(targets, OnScreen(boss)), boss->gameObject());
    near->enemyAlive = far->enemyAlive = true;
  }
}

// A good shot goes for the head, a poor one for the bigger body; either
// takes the other part when his own shows nothing.
TEST_F(BotTargetsTest, HeadsForAGoodShotBodiesForAPoorOne) {
  Enemy* enemy = Figure<Enemy>("Soldier", {0, 0, 10});
  struct Case {
    bool headsFirst;
    BotEyes::Kind expected;
  };
  for (const Case& c : {Case{true, BotEyes::Kind::Head}, Case{false, BotEyes::Kind::Body}}) {
    BotTargets targets(c.headsFirst);
    eng::Physics::SyncTransforms();
    eyes.Look(*eye, 100.0f);
    const BotEyes::Sighting* s = targets.Pick(eyes.seen(), OnScreen(enemy), [](const BotEyes::Sighting&) { return true; });
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, c.expected) << (c.headsFirst ? "good shot" : "poor shot");
  }
}

// At the third boss's post the bot clears one gun nest before the next: a
// gunner of another nest nearer the crosshair waits while one of the nest
// being cleared still shows, and the bot moves on when that nest is empty.
TEST_F(BotTargetsTest, TheFortifiedPostIsClearedGroupByGroup) {
  eng::Transform* left = Group("Group0", {-6, 0, 25});
  eng::Transform* right = Group("Group1", {6, 0, 25});
  Boss3* l0 = Figure<Boss3>("Gunner0", {-7, 0, 25}, 1.6f, left);
  Boss3* l1 = Figure<Boss3>("Gunner1", {-5, 0, 25}, 1.6f, left);
  Boss3* r0 = Figure<Boss3>("Gunner0", {5, 0, 25}, 1.6f, right);
  BotTargets targets(true);
  EXPECT_EQ(Pick(targets, OnScreen(l0)), l0->gameObject());
  EXPECT_EQ(targets.group(), left->gameObject());
  l0->enemyAlive = false;
  // The right nest's gunner is nearer the crosshair than the left's last one.
  EXPECT_EQ(Pick(targets, OnScreen(r0)), l1->gameObject());
  l1->enemyAlive = false;
  EXPECT_EQ(Pick(targets, OnScreen(l1)), r0->gameObject());
  EXPECT_EQ(targets.group(), right->gameObject());
  // A new stop forgets the nest.
  l1->enemyAlive = true;
  targets.Reset();
  EXPECT_EQ(Pick(targets, OnScreen(l1)), l1->gameObject());
}

// An enemy showing close to a hostage waits until nothing else is left: a
// burst that drops him flies on into the hostage.
TEST_F(BotTargetsTest, AnEnemyByAHostageWaitsForTheRest) {
  Enemy* byHostage = Figure<Enemy>("ByHostage", {-1, 0, 12});
  eng::GameObject* hostage = eng::GameObject::Create("Hostage");
  hostage->transform()->set_position({-1.5f, 1.0f, 13});
  hostage->set_tag(Tags::hostage);
  hostage->AddComponent<eng::BoxCollider>()->set_size({0.6f, 1.6f, 0.4f});
  hostage->AddComponent<Hostage>();
  Enemy* clear = Figure<Enemy>("Clear", {6, 0, 12});
  BotTargets targets(true);
  targets.SetHostageClearance(60.0f);
  EXPECT_EQ(Pick(targets, OnScreen(byHostage)), clear->gameObject());
  clear->enemyAlive = false;
  EXPECT_EQ(Pick(targets, OnScreen(byHostage)), byHostage->gameObject()) << "the last one is still shot";
  clear->enemyAlive = true;
  targets.SetHostageClearance(0.0f);
  EXPECT_EQ(Pick(targets, OnScreen(byHostage)), byHostage->gameObject()) << "no clearance, nearest to the crosshair";
  // A rocket's blast reaches the hostage from the other enemy too, though
  // far apart on screen; with the hostage out of its reach it is shot first.
  targets.SetBlastReach(8.0f);
  EXPECT_EQ(Pick(targets, OnScreen(byHostage)), byHostage->gameObject()) << "both in reach: nearest to the crosshair";
  EXPECT_EQ(Pick(targets, OnScreen(clear)), clear->gameObject());
  targets.SetBlastReach(3.0f);
  EXPECT_EQ(Pick(targets, OnScreen(byHostage)), clear->gameObject());
}

}  // namespace
}  // namespace qb
