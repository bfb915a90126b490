#include "game/core/events/NotificationArgs.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qb {
namespace {

enum class SomeBulletType : std::int32_t { Player = 0, Enemy = 1 };

// Every parameter type the notification table lists comes back as posted.
TEST(Boxed, EveryNotificationParameterTypeRoundTrips) {
  eng::Engine engine;
  eng::GameObject* enemy = eng::GameObject::Create("Enemy");
  NotificationArgs args;
  args.Add(0.75f)
      .Add(uint32_t{30})
      .Add(int32_t{-4})
      .Add(std::vector<glm::vec3>{{1, 2, 3}, {4, 5, 6}})
      .Add(glm::vec3(7, 8, 9))
      .Add(enemy->transform())
      .Add(true)
      .Add(SomeBulletType::Enemy)
      .Add(enemy)
      .Add(int64_t{1} << 40)
      .Add("100_gold");

  EXPECT_EQ(args.Param<float>(0), 0.75f);
  EXPECT_EQ(args.Param<uint32_t>(1), 30u);
  EXPECT_EQ(args.Param<int32_t>(2), -4);
  EXPECT_EQ(args.Param<std::vector<glm::vec3>>(3).size(), 2u);
  EXPECT_EQ(args.Param<glm::vec3>(4), glm::vec3(7, 8, 9));
  EXPECT_EQ(args.Param<eng::Transform*>(5), enemy->transform());
  EXPECT_TRUE(args.Param<bool>(6));
  EXPECT_EQ(args.Param<SomeBulletType>(7), SomeBulletType::Enemy);
  EXPECT_EQ(args.Param<eng::GameObject*>(8), enemy);
  EXPECT_EQ(args.Param<int64_t>(9), int64_t{1} << 40);
  EXPECT_EQ(args.Param<std::string>(10), "100_gold");
}

TEST(Boxed, MissingWrongOrDestroyedParametersReadAsDefaults) {
  eng::Engine engine;
  eng::GameObject* bullet = eng::GameObject::Create("Bullet");
  NotificationArgs args;
  args.Add(bullet).Add(0.5).Add(int32_t{3});
  eng::Destroy(bullet);

  EXPECT_EQ(args.Param<eng::GameObject*>(0), nullptr);
  EXPECT_EQ(args.Param<float>(1), 0.5f);  // a double literal is posted as float
  EXPECT_EQ(args.Param<int64_t>(2), 0);   // not the type posted
  EXPECT_FALSE(args.Params[2].Is<int64_t>());
  EXPECT_EQ(args.Param<bool>(5), false);  // fewer parameters than asked for
}

}  // namespace
}  // namespace qb
