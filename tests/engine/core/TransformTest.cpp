/*
 * Checks that the world pose a Transform keeps stays equal to one worked out anew from the local
 * poses along its parent chain. The tests read a pose first, so that it is kept, then move,
 * re-parent or copy something and let ExpectPoseFresh compare the two. The last test covers walks
 * over the World's objects that nest and add objects on the way.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {
namespace {

// The world pose worked out from scratch, parent by parent: what the kept
// pose must always equal.
glm::mat4 ChainMatrix(const Transform& t) {
  glm::mat4 m = t.localMatrix();
  // Each parent multiplies from the left, so a point goes through the leaf's own matrix first and
  // the root's last.
  for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

// Compares position, a transformed point, rotation and scale in turn; the text in after names the
// change in a failure.
void ExpectPoseFresh(const Transform& t, const std::string& after) {
  const glm::mat4 expected = ChainMatrix(t);
  const glm::vec3 position = t.position();
  // glm stores matrices by column, so expected[3] is the translation.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(position[i], expected[3][i], 1e-4f) << after;
  // A point away from the origin brings rotation and scale into the comparison, which the position
  // alone leaves out.
  const glm::vec3 point = t.TransformPoint({1, 2, 3});
  const glm::vec3 expectedPoint = glm::vec3(expected * glm::vec4(1, 2, 3, 1));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(point[i], expectedPoint[i], 1e-4f) << after;
  glm::quat rotation(1, 0, 0, 0);
  glm::vec3 scale(1.0f);
  for (const Transform* p = &t; p; p = p->parent()) {
    rotation = p->localRotation() * rotation;
    // Scales multiply component by component, without regard to the rotations between them, and
    // lossyScale is held to the same product.
    scale *= p->localScale();
  }
  // A quaternion and its negative are the same rotation, so the size of the dot product is what
  // has to be near 1.
  EXPECT_GT(std::abs(glm::dot(t.rotation(), rotation)), 1.0f - 1e-5f) << after;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(t.lossyScale()[i], scale[i], 1e-5f) << after;
}

class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
};

// A leaf three deep has its world pose read (and kept) before every change;
// each way of moving something above it or re-parenting must show at once.
TEST_F(TransformTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  GameObject* other = GameObject::Create("other");
  other->transform()->set_localPosition({-7, 1, 2});
  other->transform()->set_localEulerAngles({0, 45, 0});
  mid->transform()->set_localPosition({0, 1, 0});
  leaf->transform()->set_localPosition({0, 0, 2});
  Transform* r = root->transform();
  Transform* m = mid->transform();
  Transform* l = leaf->transform();

  // The changes build on one another: each starts from the pose and the parents the earlier ones
  // left, so their order matters. They run in the loop below, not here.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"root moved", [&] { r->set_localPosition({3, 0, 1}); }},
      {"root turned", [&] { r->set_localRotation(Transform::Euler({0, 90, 0})); }},
      {"root turned by euler angles", [&] { r->set_localEulerAngles({10, 20, 30}); }},
      {"middle scaled", [&] { m->set_localScale({2, 2, 2}); }},
      {"middle placed in the world", [&] { m->set_position({5, 5, 5}); }},
      {"middle turned in the world", [&] { m->set_rotation(Transform::Euler({0, -30, 0})); }},
      {"middle rotated locally", [&] { m->Rotate({0, 15, 0}); }},
      {"root translated", [&] { r->Translate({1, 0, 0}); }},
      {"middle looks at a point", [&] { m->LookAt({0, 0, 10}); }},
      {"middle moved under another parent", [&] { m->SetParent(other->transform(), false); }},
      {"new parent moved", [&] { other->transform()->set_localPosition({0, -3, 0}); }},
      {"middle made a root keeping its pose", [&] { m->SetParent(nullptr, true); }},
      {"middle back under the root", [&] { m->SetParent(r, true); }},
      {"root let go of its children", [&] { r->DetachChildren(); }},
      {"leaf itself moved", [&] { l->set_localPosition({1, 1, 1}); }},
  };
  ExpectPoseFresh(*l, "at the start");
  for (const auto& [what, change] : changes) {
    (void)l->position();
    // The read just before makes the leaf keep a pose, so a change that fails to mark it stale
    // gives a wrong answer afterwards.
    change();
    ExpectPoseFresh(*l, what);
    ExpectPoseFresh(*m, what);
  }
}

// A copy made of a posed original, and a tree adopted under a parent that
// was already read, land where their new chain puts them.
TEST_F(TransformTest, CopiesAndAdoptedTreesTakeTheirNewParentsPose) {
  GameObject* original = GameObject::Create("original");
  GameObject* child = GameObject::Create("child", original->transform());
  child->transform()->set_localPosition({0, 0, 1});
  original->transform()->set_localPosition({4, 0, 0});
  (void)child->transform()->position();

  GameObject* holder = GameObject::Create("holder");
  holder->transform()->set_localPosition({0, 10, 0});
  holder->transform()->set_localScale({3, 3, 3});
  (void)holder->transform()->position();

  // The copy keeps the original's local pose and takes it under the holder.
  GameObject* copy = Instantiate(original, holder->transform());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->transform()->childCount(), 1);
  ExpectPoseFresh(*copy->transform()->GetChild(0), "copy under the holder");
  // The child is at (4, 0, 1) relative to the holder. Scaled by 3 that is (12, 0, 3), and the
  // holder's position lifts it to (12, 10, 3).
  const glm::vec3 at = copy->transform()->GetChild(0)->position();
  EXPECT_NEAR(at.x, 12.0f, 1e-4f);
  EXPECT_NEAR(at.y, 10.0f, 1e-4f);
  EXPECT_NEAR(at.z, 3.0f, 1e-4f);
  ExpectPoseFresh(*child->transform(), "the original stays where it was");
}

// A visitor may walk the scene again, add objects and parent new children;
// every object that was there when the walk began is visited once.
TEST_F(TransformTest, WalksOverEveryObjectMayNestAndMayAddObjects) {
  GameObject* a = GameObject::Create("a");
  GameObject::Create("a1", a->transform());
  GameObject::Create("b");
  std::vector<std::string> outer;
  int innerWalks = 0;
  World::Current().ForEachObject(false, [&](GameObject& go) {
    outer.push_back(go.name());
    int inner = 0;
    World::Current().ForEachObject(false, [&](GameObject&) { ++inner; });
    EXPECT_GE(inner, 3) << "a nested walk sees the whole scene";
    ++innerWalks;
    if (go.name() == "b") {
      // Added while the outer walk is still under way, after its inner count was taken. None of
      // the 64 may turn up in outer.
      for (int i = 0; i < 64; ++i) GameObject::Create("late" + std::to_string(i));
    }
  });
  EXPECT_EQ(outer, (std::vector<std::string>{"a", "a1", "b"}));
  EXPECT_EQ(innerWalks, 3);
  int all = 0;
  World::Current().ForEachObject(false, [&](GameObject&) { ++all; });
  // A walk begun afterwards does see them, along with the first three.
  EXPECT_EQ(all, 3 + 64);
}

}  // namespace
}  // namespace eng
