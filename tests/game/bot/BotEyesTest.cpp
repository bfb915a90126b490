#include "game/bot/BotEyes.h"
#include "game/core/events/Layers.h"
#include "game/core/events/Tags.h"
#include "game/opponents/Enemy.h"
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

#include <algorithm>
#include <string>

namespace qb {
namespace {

// A person-sized enemy (body box, head ball) a few metres ahead of the eye.
class BotEyesTest : public test::BotSceneFixture {
 protected:
  eng::GameObject* Person(const std::string& name, glm::vec3 at, const char* bodyTag, const char* headTag) {
    return Figure(name, at, {0.6f, 1.6f, 0.4f}, bodyTag, headTag);
  }
  Enemy* MakeEnemy(glm::vec3 at) {
    return Person("Enemy", at, Tags::enemyBody, Tags::enemyHead)->AddComponent<Enemy>();
  }
  eng::GameObject* Wall(glm::vec3 at, glm::vec3 size) {
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    wall->transform()->set_position(at + glm::vec3(0, size.y / 2, 0));
    wall->AddComponent<eng::BoxCollider>()->set_size(size);
    return wall;
  }
  bool Sees(BotEyes::Kind kind) {
    eng::Physics::SyncTransforms();
    eyes.Look(*eye, 100.0f);
    const auto& seen = eyes.seen();
    return std::any_of(seen.begin(), seen.end(), [&](const BotEyes::Sighting& s) { return s.kind == kind; });
  }

  BotEyes eyes;
};

TEST_F(BotEyesTest, SeesAnEnemyInTheOpenHeadAndBody) {
  MakeEnemy({0, 0, 10});
  EXPECT_TRUE(Sees(BotEyes::Kind::Head));
  EXPECT_TRUE(Sees(BotEyes::Kind::Body));
  EXPECT_EQ(eyes.EnemiesInSight(), 1);
  // Where the head shows is where the camera puts it: near the centre, above it.
  for (const BotEyes::Sighting& s : eyes.seen())
    if (s.kind == BotEyes::Kind::Head) {
      EXPECT_NEAR(s.screen.x, 640.0f, 20.0f);
      EXPECT_GT(s.screen.y, 360.0f);
    }
}

TEST_F(BotEyesTest, CoverHidesWhatIsBehindIt) {
  struct Case {
    const char* what;
    float wallHeight;
    bool head;
    bool body;
  };
  const Case cases[] = {
      {"no wall", 0.0f, true, true},
      // Chest-high: the head and the top of the body show over it.
      {"chest-high wall", 1.3f, true, true},
      {"a wall taller than him", 3.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enemy* enemy = MakeEnemy({0, 0, 10});
    eng::GameObject* wall = c.wallHeight > 0 ? Wall({0, 0, 8}, {3, c.wallHeight, 0.3f}) : nullptr;
    EXPECT_EQ(Sees(BotEyes::Kind::Head), c.head);
    EXPECT_EQ(Sees(BotEyes::Kind::Body), c.body);
    eng::DestroyImmediate(enemy->gameObject());
    if (wall) eng::DestroyImmediate(wall);
  }
}

TEST_F(BotEyesTest, NeitherFallenEnemiesNorThingsBehindTheCameraShow) {
  Enemy* fallen = MakeEnemy({0, 0, 10});
  fallen->enemyAlive = false;
  MakeEnemy({0, 0, -10});
  EXPECT_FALSE(Sees(BotEyes::Kind::Head));
  EXPECT_FALSE(Sees(BotEyes::Kind::Body));
  EXPECT_EQ(eyes.EnemiesInSight(), 0);
}

// A hostage standing in front of an enemy hides him, and the ray through the
// enemy's place on screen meets the hostage first: the bot holds its fire.
TEST_F(BotEyesTest, AHostageInFrontHidesTheEnemyAndTakesTheRay) {
  MakeEnemy({0, 0, 10});
  Person("Hostage", {0, 0, 6}, Tags::hostage, Tags::hostage)->AddComponent<Hostage>();
  EXPECT_TRUE(Sees(BotEyes::Kind::Hostage));
  EXPECT_FALSE(Sees(BotEyes::Kind::Head));
  EXPECT_FALSE(Sees(BotEyes::Kind::Body));
  const glm::vec3 head = eye->WorldToScreenPoint({0, 1.75f, 10});
  BotEyes::Kind first = BotEyes::Kind::Body;
  ASSERT_TRUE(BotEyes::FirstOnRay(*eye, {head.x, head.y}, 100.0f, first));
  EXPECT_EQ(first, BotEyes::Kind::Hostage);
  // Off to the side, clear of the hostage, the ray meets nothing at all.
  EXPECT_FALSE(BotEyes::FirstOnRay(*eye, {100.0f, 360.0f}, 100.0f, first));
}

// A hostage just behind an enemy is on the line of the rest of a burst once
// the enemy falls: the ray that looks for hostages finds him through the
// enemy in front, and only while he lives.
TEST_F(BotEyesTest, AHostageBehindAnEnemyIsOnTheBurstsLine) {
  MakeEnemy({0, 0, 8});
  eng::GameObject* behind = Person("Hostage", {0, 0, 9}, Tags::hostage, Tags::hostage);
  Hostage* hostage = behind->AddComponent<Hostage>();
  for (eng::Transform* part : {behind->transform()->GetChild(0), behind->transform()->GetChild(1)})
    part->gameObject()->set_layer(GameLayer::Hostage);
  eng::Physics::SyncTransforms();
  const glm::vec3 chest = eye->WorldToScreenPoint({0, 1.0f, 8});
  BotEyes::Kind first = BotEyes::Kind::Hostage;
  ASSERT_TRUE(BotEyes::FirstOnRay(*eye, {chest.x, chest.y}, 100.0f, first));
  EXPECT_EQ(first, BotEyes::Kind::Body) << "the enemy takes the first shot";
  EXPECT_TRUE(BotEyes::HostageOnRay(*eye, {chest.x, chest.y}, 100.0f));
  EXPECT_FALSE(BotEyes::HostageOnRay(*eye, {100.0f, 360.0f}, 100.0f));
  hostage->hostageAlive = false;
  EXPECT_FALSE(BotEyes::HostageOnRay(*eye, {chest.x, chest.y}, 100.0f));
}

}  // namespace
}  // namespace qb
