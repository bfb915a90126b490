/*
 * Checks what ray casts, sphere overlaps and the layer collision matrix answer, in small scenes
 * whose distances can be worked out by hand. The tests build a scene with the fixture's helpers,
 * call the static Physics queries and compare the colliders, bodies and distances that come back.
 * Boxes are one unit wide by default, so one centred at z = 10 is met at 9.5. A layer or transform
 * changed after its collider exists is given an engine frame before the next query; enabling,
 * destroying, trigger and centre changes are queried at once.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// Layers a game would name; the engine knows them by number.
constexpr int kEnemyLayer = 8;
constexpr int kHostageLayer = 9;

using test::PhysicsTest;

constexpr float kTol = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, MaskedRaySkipsNearerColliderOnAnotherLayer) {
  BoxCollider* enemy = Box("Soldier", {0, 0, 5}, glm::vec3(1.0f), kEnemyLayer);
  BoxCollider* wall = Box("Wall", {0, 0, 10});
  wall->gameObject()->set_tag("Wall");

  RaycastHit hit;
  // A mask holds one bit per layer number, so this one admits the wall and lets the ray pass the
  // nearer enemy box, whose front face is at 4.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << Layer::Default, hit));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(hit.transform, wall->transform());
  EXPECT_EQ(hit.transform->gameObject()->tag(), "Wall");
  EXPECT_NEAR(hit.distance, 9.5f, kTol);
  ExpectNear(hit.point, {0, 0, 9.5f});
  ExpectNear(hit.normal, {0, 0, -1});

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything, hit));
  EXPECT_EQ(hit.collider, enemy);
  EXPECT_NEAR(hit.distance, 4.5f, kTol);

  // The default mask leaves out "Ignore Raycast".
  enemy->gameObject()->set_layer(Layer::IgnoreRaycast);
  // The new layer is expected to count after a frame has run, not straight after the setter.
  engine.RunFrame();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, wall);
}

TEST_F(RaycastTest, RayTooShortToReachMissesAndClearsTheHit) {
  Box("Wall", {0, 0, 10});
  RaycastHit hit;
  // The front face is at 9.5, so 9.6 just reaches it. This first cast fills the hit, which gives
  // the miss below something to clear.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.6f, LayerMask::Everything, hit));

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.4f, LayerMask::Everything, hit));
  EXPECT_FALSE(hit.collider);
  EXPECT_FALSE(hit.transform);
  EXPECT_EQ(hit.point, glm::vec3(0.0f));
  EXPECT_EQ(hit.normal, glm::vec3(0.0f));

  // Each row casts at the same wall. Lengths and distances are in world units whatever the length
  // of the direction: {0, 0, 7} must still report 9.5, not 9.5 / 7, and a zero direction or a
  // length of zero or less is a miss.
  struct Case {
    const char* what;
    glm::vec3 direction;
    float distance;
    bool hits;
  };
  for (const Case& c :
       {Case{"infinite", {0, 0, 1}, Physics::kInfinity, true}, Case{"unnormalised direction", {0, 0, 7}, 9.6f, true},
        Case{"zero direction", {0, 0, 0}, 100.0f, false}, Case{"zero length", {0, 0, 1}, 0.0f, false},
        Case{"negative length", {0, 0, 1}, -5.0f, false},
        Case{"pointing away", {0, 0, -1}, Physics::kInfinity, false}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, c.direction, c.distance, LayerMask::Everything, hit), c.hits);
    if (c.hits) EXPECT_NEAR(hit.distance, 9.5f, kTol);
  }
}

TEST_F(RaycastTest, InfiniteRayKeepsPrecisionFarAway) {
  Box("Far", {3, 0, 5000}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
  // The tolerance is wider than kTol, though still small against the distance: neighbouring floats
  // near 5000 lie about 0.0005 apart.
  EXPECT_NEAR(hit.distance, 4999.5f, 0.01f);
}

TEST_F(RaycastTest, RaycastAllListsEachColliderOnceNearestFirst) {
  // The colliders are created in the order 12, 3, 7, 20 along the ray, so a list in creation order
  // would fail the nearest-first checks.
  CapsuleCollider* capsule = Object("Capsule", {0, 0, 12})->AddComponent<CapsuleCollider>();
  SphereCollider* sphere = Sphere("Sphere", {0, 0, 3}, 1.0f);
  BoxCollider* box = Box("Box", {0, 0, 7});
  // A quad of two triangles whose shared edge the ray crosses.
  MeshCollider* quad = Object("Quad", {0, 0, 20})->AddComponent<MeshCollider>();
  // The vertex order gives both triangles a normal along +z, the way the ray travels, so the quad
  // has to be hit from the side its normal points away from. The shared edge runs from corner 0 to
  // corner 2 through the middle, and must not yield two hits.
  quad->SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
  Box("Behind", {0, 0, -5});
  Box("Other layer", {0, 0, 9}, glm::vec3(1.0f), kEnemyLayer);

  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << Layer::Default);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, sphere);
  EXPECT_EQ(hits[1].collider, box);
  EXPECT_EQ(hits[2].collider, capsule);
  EXPECT_EQ(hits[3].collider, quad);
  EXPECT_NEAR(hits[0].distance, 2.0f, kTol);
  EXPECT_NEAR(hits[1].distance, 6.5f, kTol);
  EXPECT_NEAR(hits[2].distance, 11.5f, kTol);
  EXPECT_NEAR(hits[3].distance, 20.0f, kTol);

  // Six units reach the sphere at 2 but stop short of the box at 6.5.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 6.0f, 1u << Layer::Default).size(), 1u);
}

TEST_F(RaycastTest, RaysHitTriggersUnlessAskedNot) {
  BoxCollider* zone = Box("Zone", {0, 0, 4});
  zone->set_isTrigger(true);
  BoxCollider* wall = Box("Wall", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, zone);
  // The last argument, false, leaves triggers out, so the ray passes the zone's face at 3.5 and
  // goes on to the wall.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything, hit, false));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything, false).size(), 1u);
}

TEST_F(RaycastTest, PartsOfABodyReportTheirColliderAndTheBodysTransform) {
  GameObject* root = Object("Enemy", {0, 0, 10}, kEnemyLayer);
  auto* body = root->AddComponent<Rigidbody>();
  body->set_isKinematic(true);
  auto* chest = root->AddComponent<BoxCollider>();
  GameObject* head = GameObject::Create("Head", root->transform());
  head->set_layer(kEnemyLayer);
  head->transform()->set_localPosition({0, 2, 0});
  auto* skull = head->AddComponent<SphereCollider>();

  RaycastHit hit;
  // The head sits two units above the root, in world space at {0, 2, 10}. The hit names the head's
  // own collider, but its transform is that of the body's object, so code that needs the part
  // struck must read the collider.
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, skull);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.transform, root->transform());
  EXPECT_NEAR(hit.distance, 9.5f, kTol);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, chest);
  EXPECT_EQ(chest->attachedRigidbody(), body);
  EXPECT_EQ(body->colliders().size(), 2u);

  // The head's part moves with its transform relative to the body.
  head->transform()->set_localPosition({0, 4, 0});
  engine.RunFrame();
  // The chest ends at y = 0.5 and the skull now spans 3.5 to 4.5, so a hit at height 2 would mean
  // that the part had stayed at its old place.
  EXPECT_FALSE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit));
  ASSERT_TRUE(Physics::Raycast({0, 4, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, skull);
}

TEST_F(RaycastTest, CollidersLeaveWithTheirObjectsAndFollowTheirTransforms) {
  BoxCollider* box = Box("Box", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

  box->gameObject()->SetActive(false);
  // No frame runs between these switches and the casts: deactivating the object or disabling the
  // collider must take it out of queries immediately, and the reverse must bring it back.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->set_enabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->set_enabled(true);

  // Scale and position come from the transform.
  box->transform()->set_localScale({1, 1, 4});
  // A z scale of 4 makes the box four units deep, so its front face lies two units before the
  // centre: 20 - 2 = 18.
  box->transform()->set_position({0, 0, 20});
  engine.RunFrame();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 18.0f, kTol);
  // The centre offset is in local space and is scaled too: -1 * 4 moves the middle from 20 to 16
  // and the face to 14. It needs no frame to take effect.
  box->set_center({0, 0, -1});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 14.0f, kTol);

  Destroy(box->gameObject());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(hit.collider);
}

TEST_F(RaycastTest, HitHandlesReadNullOnceTheColliderIsDestroyed) {
  Box("Box", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  Destroy(hit.transform->gameObject());
  // The handles must read null as soon as Destroy returns, before the next frame, so a hit that is
  // kept can be tested before use.
  EXPECT_FALSE(hit.collider);
  EXPECT_FALSE(hit.transform);
  engine.RunFrame();
}

class OverlapTest : public PhysicsTest {};

TEST_F(OverlapTest, OverlapSphereFindsEachColliderOnceWithinTheMask) {
  const int enemy = kEnemyLayer;
  BoxCollider* near = Box("Near", {1, 0, 0}, glm::vec3(1.0f), enemy);
  // Its nearest point is at 3.4 - 0.5 = 2.9, just inside the query radius of 3, although its
  // centre lies outside.
  SphereCollider* touching = Sphere("Touching", {0, 0, 3.4f}, 0.5f, enemy);
  // A mesh floor gives many contact points; it still counts once.
  MeshCollider* floor = Object("Floor", {0, -0.5f, 0}, enemy)->AddComponent<MeshCollider>();
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  for (int z = -4; z <= 4; ++z)
    for (int x = -4; x <= 4; ++x) vertices.push_back({x, 0, z});
  for (int z = 0; z < 8; ++z)
    for (int x = 0; x < 8; ++x) {
      // Rows are nine vertices long, so i + 9 is the vertex one row further in z. The first cell
      // gives the triangles 0, 9, 1 and 1, 9, 10, whose normals point up.
      int i = z * 9 + x;
      triangles.insert(triangles.end(), {i, i + 9, i + 1, i + 1, i + 9, i + 10});
    }
  floor->SetMesh(vertices, triangles);
  BoxCollider* otherLayer = Box("Hostage", {0, 0, 0}, glm::vec3(1.0f), kHostageLayer);
  Box("Outside", {0, 0, 6}, glm::vec3(1.0f), enemy);

  std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 3.0f, 1u << enemy);
  std::vector<Collider*> expected = {near, touching, floor};
  // The order of the results is not part of what is tested, so both lists are sorted by address
  // and compared as sets.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);

  found = Physics::OverlapSphere({0, 0, 0}, 3.0f, LayerMask::Everything);
  // The fourth is the hostage box, which encloses the query's centre: a collider counts even when
  // the centre is inside it.
  EXPECT_EQ(found.size(), 4u);
  EXPECT_NE(std::find(found.begin(), found.end(), otherLayer), found.end());
  EXPECT_TRUE(Physics::OverlapSphere({0, 20, 0}, 3.0f).empty());
  // A negative radius finds nothing, even at a point inside a box.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST_F(OverlapTest, OverlapSphereSeesEachPartOfABodyAndSkipsTriggersWhenAsked) {
  GameObject* root = Object("Ragdoll", {0, 0, 0}, kEnemyLayer);
  root->AddComponent<Rigidbody>()->set_isKinematic(true);
  auto* hips = root->AddComponent<BoxCollider>();
  GameObject* leg = GameObject::Create("Leg", root->transform());
  leg->set_layer(kEnemyLayer);
  leg->transform()->set_localPosition({0, -1.5f, 0});
  auto* shin = leg->AddComponent<CapsuleCollider>();
  BoxCollider* zone = Box("Zone", {2, 0, 0}, glm::vec3(1.0f), kEnemyLayer);
  zone->set_isTrigger(true);

  // The zone's nearest face is 1.5 from the query's centre, well within reach, so the trigger
  // argument alone decides whether it is found.
  std::vector<Collider*> found = Physics::OverlapSphere({0, -0.5f, 0}, 2.0f, 1u << kEnemyLayer);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_NE(std::find(found.begin(), found.end(), hips), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), shin), found.end());
  found = Physics::OverlapSphere({0, -0.5f, 0}, 2.0f, 1u << kEnemyLayer, false);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(std::find(found.begin(), found.end(), zone), found.end());
}

class LayerMatrixTest : public PhysicsTest {};

TEST_F(LayerMatrixTest, IgnoredLayersPassThroughButRaysStillSeeThem) {
  Ground();
  // Set with the layers in one order and read back in the other: the pair has no direction.
  Physics::IgnoreLayerCollision(kEnemyLayer, Layer::Default);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer::Default, kEnemyLayer));
  Rigidbody* ghost = Crate("Ghost", {0, 2, 0});
  ghost->gameObject()->set_layer(kEnemyLayer);
  Rigidbody* crate = Crate("Crate", {3, 2, 0});
  crate->gameObject()->set_layer(kHostageLayer);
  engine.RunSeconds(1.5f);
  // Free fall for 1.5 s covers about 11 units, so the ghost ends far below the slab, whose
  // underside is at -1. The crate's layer still collides with the ground, and its centre rests
  // half a unit above it.
  EXPECT_LT(ghost->transform()->position().y, -2.0f);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 0.5f, -20}, {0, 0, 1}, 100.0f, 1u << kHostageLayer, hit));
  EXPECT_EQ(hit.rigidbody, crate);
  // The ground lies in between, but the mask leaves it out. Ignoring collisions between two layers
  // does not hide either from a ray.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << kEnemyLayer, hit));
  EXPECT_EQ(hit.rigidbody, ghost);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, LayerMask::Everything, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

class CameraRayTest : public PhysicsTest {};

// The aim casts the camera's ray through the crosshair as one value.
TEST_F(CameraRayTest, ARayValueCastsLikeItsOriginAndDirection) {
  Box("Target", {0, 1, 8});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 1, 0}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  // The target's face is 7.5 away, beyond the length of 5. In this overload the length follows the
  // hit.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 1, 0}, {0, 0, 1}}, hit, 5.0f));
}

}  // namespace
}  // namespace eng
