#include "game/core/events/NotificationArgs.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"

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

// Boxes are copied into handler lists and moved as the parameter list grows:
// every kind of value, held inside the box or on the heap, survives both, and
// a box moved from or assigned over lets go of what it held.
TEST(Boxed, CopiedMovedAndReassignedBoxesKeepTheirValues) {
  eng::Engine engine;
  eng::GameObject* enemy = eng::GameObject::Create("Enemy");
  const std::string longText(100, 'x');
  const std::vector<glm::vec3> heads{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  std::vector<Boxed> boxes;
  for (int i = 0; i < 20; ++i) {  // the list reallocates and moves its boxes
    boxes.emplace_back(enemy);
    boxes.emplace_back(longText);
    boxes.emplace_back(heads);
    boxes.emplace_back(glm::vec3(i, 0, 0));
  }
  const std::vector<Boxed> copies = boxes;
  const std::vector<Boxed>* lists[] = {&boxes, &copies};
  for (const std::vector<Boxed>* list : lists)
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ((*list)[4 * i].As<eng::GameObject*>(), enemy);
      EXPECT_EQ((*list)[4 * i + 1].As<std::string>(), longText);
      EXPECT_EQ((*list)[4 * i + 2].As<std::vector<glm::vec3>>(), heads);
      EXPECT_EQ((*list)[4 * i + 3].As<glm::vec3>(), glm::vec3(i, 0, 0));
    }

  Boxed moved = std::move(boxes[2]);
  EXPECT_FALSE(boxes[2].has_value());
  EXPECT_EQ(moved.As<std::vector<glm::vec3>>(), heads);
  moved = boxes[1];  // a heap value replaced by a copy of another kind
  EXPECT_EQ(moved.As<std::string>(), longText);
  EXPECT_FALSE(moved.Is<std::vector<glm::vec3>>());
  moved = moved;
  EXPECT_EQ(moved.As<std::string>(), longText);

  // The handle held by each box still sees the object die.
  eng::Destroy(enemy);
  EXPECT_EQ(copies[0].As<eng::GameObject*>(), nullptr);
}

// A fight posts scene objects, positions and short names with every kill and
// hit: boxing them allocates nothing.
TEST(Boxed, SmallValuesAreBoxedWithoutAllocating) {
  eng::Engine engine;
  eng::GameObject* enemy = eng::GameObject::Create("Enemy");
  NotificationArgs args;
  args.Params.reserve(8);
  const std::uint64_t before = eng::HeapCount::Allocations();
  args.Add(enemy->transform()).Add(glm::vec3(1, 2, 3)).Add(true).Add("Hit").Add(int64_t{7});
  Boxed copy = args.Params[0];
  EXPECT_EQ(eng::HeapCount::Allocations() - before, 0u);
  EXPECT_EQ(copy.As<eng::Transform*>(), enemy->transform());
  EXPECT_EQ(args.Param<std::string>(3), "Hit");
}

}  // namespace
}  // namespace qb
