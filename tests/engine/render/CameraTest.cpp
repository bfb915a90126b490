/*
 * Checks the camera's conversions between world, screen, viewport and ray, its pixel area, and how
 * cameras are found and ordered. Each test builds cameras with MakeCamera inside the fixture's
 * engine, whose 1280 by 720 screen gives the expected pixel numbers. Screen x and y start at the
 * bottom left, and z carries the depth in front of the camera in world units, which is what lets a
 * screen point be turned back into the same world point.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Leaves the tag and depth at their defaults; the test of Camera::main() counts on a new camera
// not being the main one.
Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler, bool ortho = false) {
  GameObject* go = GameObject::Create("Camera");
  go->transform()->set_position(position);
  go->transform()->set_eulerAngles(euler);
  auto* cam = go->AddComponent<Camera>();
  cam->orthographic = ortho;
  return cam;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
 protected:
  Engine engine;  // 1280 × 720 headless
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
  struct Case {
    glm::vec3 position, euler;
    bool ortho;
    glm::vec3 world;
  };
  // Perspective and orthographic views, turned on different axes, with every point in front of its
  // camera. In the third, a pitch of 90 looks straight down from height 5, so the point on the
  // ground is 5 deep.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, false, {1, 2, 10}},
      {{3, 1, -4}, {20, -35, 0}, false, {-2, 0.5f, 7}},
      {{0, 5, 0}, {90, 0, 0}, false, {1, 0, 1}},
      {{0, 0, -10}, {0, 0, 15}, true, {2, -1, 3}},
      {{1, 2, 3}, {-10, 170, 5}, true, {0, 0, -4}},
  };
  for (const Case& c : cases) {
    Camera* cam = MakeCamera(c.position, c.euler, c.ortho);
    glm::vec3 screen = cam->WorldToScreenPoint(c.world);
    EXPECT_GT(screen.z, 0.0f);
    ExpectNear(cam->ScreenToWorldPoint(screen), c.world, 1e-3f);
    glm::vec3 viewport = cam->WorldToViewportPoint(c.world);
    ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, 1e-3f);
    // The ray through the screen point passes through the world point.
    Ray ray = cam->ScreenPointToRay(screen);
    // The offset projected on the ray's unit direction gives the distance to the nearest point of
    // the ray, and that point equals the world point only if the ray runs through it.
    float along = glm::dot(c.world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), c.world, 1e-3f);
    Destroy(cam->gameObject());
  }
}

TEST_F(CameraTest, ScreenPointsFollowTheLeftHandedAxes) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  EXPECT_NEAR(centre.z, 5, 1e-4);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 640);  // +X is right
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 5}).y, 360);  // +Y is up
  // The top edge of a 60° view at distance d is d·tan 30° up.
  glm::vec3 top = cam->ViewportToWorldPoint({0.5f, 1.0f, 10});
  // About 5.77 units at depth 10.
  EXPECT_NEAR(top.y, 10 * std::tan(glm::radians(30.0f)), 1e-3);
  Ray ray = cam->ScreenPointToRay({640, 360, 0});
  ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
  // The ray starts on the near plane, not at the camera's position.
  EXPECT_NEAR(ray.origin.z, cam->nearClipPlane, 1e-4);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 90, 0});  // looking along +X
  EXPECT_GT(cam->WorldToScreenPoint({10, 0, 0}).z, 0);
  EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0);
  // Depth is the signed distance along the view direction and is not clamped, so callers can use
  // its sign to reject points behind.
  EXPECT_NEAR(cam->WorldToScreenPoint({-10, 0, 0}).z, -10, 1e-3);
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetThePixelArea) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The rect is in fractions of the target: half of 1280 starts at pixel 640 and is 640 wide, so
  // its centre lies at 640 + 320 = 960. The aspect follows this area, not the screen.
  cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  Rect r = cam->pixelRect();
  EXPECT_EQ(r, Rect(640, 0, 640, 720));
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 960, 1e-3);
  EXPECT_NEAR(cam->aspect(), 640.0f / 720.0f, 1e-5);

  cam->rect = {0, 0, 1, 1};
  // The texture's size takes the place of the screen's, so the centre moves to (100, 50).
  cam->targetTexture = std::make_shared<RenderTexture>(200, 100);
  EXPECT_EQ(cam->pixelWidth(), 200);
  EXPECT_EQ(cam->pixelHeight(), 100);
  glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(centre.x, 100, 1e-3);
  EXPECT_NEAR(centre.y, 50, 1e-3);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* main = MakeCamera({0, 0, 0}, {0, 0, 0});
  main->gameObject()->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), main);
  // Disabling the component and deactivating its object each take the camera out of the search,
  // and undoing either brings it back.
  main->set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->set_enabled(true);
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), main);
  Destroy(main->gameObject());
  // Destroying takes effect for the lookup at once, without a frame in between; the untagged
  // camera is the one still counted.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  (void)other;
}

TEST_F(CameraTest, TextureCamerasDrawFirstThenByDepth) {
  Camera* high = MakeCamera({0, 0, 0}, {0, 0, 0});
  high->depth = 10;
  Camera* low = MakeCamera({0, 0, 0}, {0, 0, 0});
  low->depth = -1;
  Camera* preview = MakeCamera({0, 0, 0}, {0, 0, 0});
  preview->depth = 50;
  preview->targetTexture = std::make_shared<RenderTexture>(64, 64);
  // The preview comes first despite the highest depth, because a texture must be ready before
  // screen cameras can show it. The other two follow by rising depth, -1 before 10, against their
  // order of creation.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{preview, low, high}));
}

}  // namespace
}  // namespace eng
