/*
 * Small object trees, a rotated box and short lists are used to check the search, component and
 * sorting helpers in Ex. Several helpers differ only in search order or in how they treat an
 * unknown sort order, so the test data is laid out to give different answers for each.
 */
#include "game/kits/Ex.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace qb::Palvo {
namespace {

class ExTest : public ::testing::Test {
 protected:
  // A null parent makes a root object. The engine member is built before each test body runs, so
  // the objects have an engine to live in.
  eng::Transform* Make(const std::string& name, eng::Transform* parent) {
    return eng::GameObject::Create(name, parent)->transform();
  }
  eng::Engine engine;
};

// root
//   A
//     target (deep, under A)
//   target (direct, after A)
//   B
//     C
//       deeper
TEST_F(ExTest, FindByOrderTakesADirectChildBeforeSearchingDeeper) {
  eng::Transform* root = Make("root", nullptr);
  eng::Transform* a = Make("A", root);
  eng::Transform* deep = Make("target", a);
  eng::Transform* direct = Make("target", root);
  eng::Transform* b = Make("B", root);
  eng::Transform* c = Make("C", b);
  eng::Transform* deeper = Make("deeper", c);

  EXPECT_EQ(Ex::FindByOrder(root, "target"), direct);
  // FindByOrder2 searches A and everything below it before moving on to the next child, so it
  // meets the deep target first. FindByOrder looks through root's direct children first.
  EXPECT_EQ(Ex::FindByOrder2(root, "target"), deep);
  EXPECT_EQ(Ex::FindByOrder(root, "deeper"), deeper);
  EXPECT_EQ(Ex::FindByOrder(root, "missing"), nullptr);
}

TEST_F(ExTest, FindByReverseClimbsToTheFirstLevelWithSuchAChild) {
  eng::Transform* root = Make("root", nullptr);
  eng::Transform* holder = Make("ModelPos", root);
  eng::Transform* body = Make("Body", holder);
  eng::Transform* hand = Make("Hand", body);
  // The climb checks the children of Body, then of ModelPos, then of root, where the name is
  // found. What comes back is the matching child, not the parent whose children were searched.
  EXPECT_EQ(Ex::FindByReverse(hand, "ModelPos"), holder);
  // The object itself is found as a child of its parent.
  EXPECT_EQ(Ex::FindByReverse(hand, "Hand"), hand);
  EXPECT_EQ(Ex::FindByReverse(hand, "Body"), body);
  EXPECT_EQ(Ex::FindByReverse(hand, "nowhere"), nullptr);
}

TEST_F(ExTest, FindComponentByReverseWalksUpTheParents) {
  eng::Transform* root = Make("root", nullptr);
  auto* box = root->gameObject()->AddComponent<eng::BoxCollider>();
  // Builds root, mid and leaf as a chain; mid has no collider, so the search has to pass over it.
  eng::Transform* leaf = Make("leaf", Make("mid", root));
  EXPECT_EQ(Ex::FindComponentByReverse<eng::BoxCollider>(leaf->gameObject()), box);
  EXPECT_EQ(Ex::FindComponentByReverse<eng::BoxCollider>(nullptr), nullptr);
}

TEST_F(ExTest, AddMissComponentAddsOnlyWhenMissing) {
  eng::GameObject* object = eng::GameObject::Create("o");
  eng::BoxCollider* first = Ex::AddMissComponent<eng::BoxCollider>(object);
  // Getting the same pointer back shows that the second call found the existing component and
  // added no other.
  EXPECT_EQ(Ex::AddMissComponent<eng::BoxCollider>(object), first);
}

TEST_F(ExTest, BoxCornersComeInTheirFixedSignOrderInWorldSpace) {
  eng::GameObject* object = eng::GameObject::Create("box");
  object->transform()->set_position({10, 0, 0});
  object->transform()->set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  auto* box = object->AddComponent<eng::BoxCollider>();
  box->set_size({2, 4, 6});
  box->set_center({0, 1, 0});
  // Half the size is (1, 2, 3) and the centre is raised by 1, so local y runs from -1 to 3. The
  // object's position then adds 10 to x after the turn: corner 0 lands at 10 + 3 = 13 and corner 6
  // at 10 - 3 = 7.
  const auto corners = Ex::GetBoxColliderVertexPositions(box);
  // (+,-,+): local (1, -1, 3) turned 90 degrees about y is (3, -1, -1).
  EXPECT_NEAR(corners[0].x, 13, 1e-4);
  EXPECT_NEAR(corners[0].y, -1, 1e-4);
  EXPECT_NEAR(corners[0].z, -1, 1e-4);
  // (-,+,-): local (-1, 3, -3) becomes (-3, 3, 1).
  EXPECT_NEAR(corners[6].x, 7, 1e-4);
  EXPECT_NEAR(corners[6].y, 3, 1e-4);
  EXPECT_NEAR(corners[6].z, 1, 1e-4);
}

TEST_F(ExTest, SortOrdersListsAndLeavesThemForAnUnknownOrder) {
  std::vector<int> ints{3, 1, 2};
  Ex::Sort(ints, SortType::Des);
  EXPECT_EQ(ints, (std::vector<int>{3, 2, 1}));
  Ex::Sort(ints, SortType::ASC);
  EXPECT_EQ(ints, (std::vector<int>{1, 2, 3}));
  std::vector<float> floats{0.5f, 2.0f, 1.0f};
  // 7 is not a value of SortType, so neither order applies and the list stays as it was.
  Ex::Sort(floats, static_cast<SortType>(7));
  EXPECT_EQ(floats, (std::vector<float>{0.5f, 2.0f, 1.0f}));
}

TEST_F(ExTest, SortedEntriesKeepTheirOrderForEqualValues) {
  eng::Transform* a = Make("a", nullptr);
  eng::Transform* b = Make("b", nullptr);
  eng::Transform* c = Make("c", nullptr);
  // a and c share the value 2, which makes the order of equals visible.
  const std::vector<std::pair<eng::Transform*, int>> entries{{a, 2}, {b, 1}, {c, 2}};
  auto up = Ex::Sort(entries, SortType::ASC);
  ASSERT_TRUE(up);
  EXPECT_EQ(*up, (std::vector<std::pair<eng::Transform*, int>>{{b, 1}, {a, 2}, {c, 2}}));
  auto down = Ex::Sort(entries, SortType::Des);
  ASSERT_TRUE(down);
  // Equal values keep their input order here too, so a still comes before c; merely reversing the
  // ascending result would put c first.
  EXPECT_EQ(*down, (std::vector<std::pair<eng::Transform*, int>>{{a, 2}, {c, 2}, {b, 1}}));
  // With an unknown order this overload returns no result, whereas the list version leaves its
  // argument unchanged.
  EXPECT_FALSE(Ex::Sort(entries, static_cast<SortType>(5)));
}

}  // namespace
}  // namespace qb::Palvo
