#include "GameFixture.h"
#include "ScreenTaps.h"

#include "game/level/ViewCamera.h"
#include "game/screens/shop/ShopKits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qb {
namespace {

class ShopKitsTest : public test::GameFixture {};

// The shop camera object hands itself to the overview camera as the shop
// spot, once the camera exists, and again if someone else took its place.
TEST_F(ShopKitsTest, TheShopCameraBecomesTheOverviewCamerasShopSpot) {
  eng::GameObject* spot = eng::GameObject::Create("ShopCamera");
  spot->AddComponent<ShopCamera>();
  engine.RunFrames(1);
  EXPECT_FALSE(ViewCamera::HasInstance()) << "the spot makes no overview camera of its own";
  auto* overview = eng::GameObject::Create("ViewCamera")->AddComponent<ViewCamera>();
  engine.RunFrames(1);
  ASSERT_TRUE(ViewCamera::HasInstance());
  EXPECT_EQ(overview->shopCameraTrs.get(), spot->transform());
  overview->shopCameraTrs = eng::GameObject::Create("Elsewhere")->transform();
  engine.RunFrames(1);
  EXPECT_EQ(overview->shopCameraTrs.get(), spot->transform());
}

// The 3D pager: with the finger down a swipe turns one page (the camera
// glides `per` along over a second and holds further swipes until it
// arrives); a drag-following pager moves the camera with the finger.
TEST_F(ShopKitsTest, PagingTurnsOnePagePerSwipeAndFollowingTracksTheDrag) {
  test::ScreenInput finger(engine);
  auto* camera = eng::GameObject::Create("Main")->AddComponent<eng::Camera>();
  camera->transform()->set_position({0, 0, -10});
  auto* pager = eng::GameObject::Create("Pager")->AddComponent<Paging3D>();
  pager->mainCamera = camera;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(pager->originZ, -10.0f);

  // A swipe to the left across the screen: the next page.
  const int at = finger.script.frame() + 1;
  finger.script.Drag(at, {900, 360}, {300, 360}, 6);
  engine.RunFrames(10);
  EXPECT_EQ(pager->nowpage, 1) << "one swipe, one page, however many frames it lasts";
  EXPECT_FLOAT_EQ(pager->nowPer, 5.0f);
  EXPECT_TRUE(pager->isMoving);
  engine.RunSeconds(1.2f);
  EXPECT_FALSE(pager->isMoving);
  EXPECT_NEAR(camera->transform()->position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(camera->transform()->position().z, -10.0f, 1e-3f);

  pager->type = Paging3D::Type::FollowDiretion;
  const glm::vec3 before = camera->transform()->position();
  finger.script.Drag(finger.script.frame() + 1, {300, 360}, {500, 360}, 4);
  engine.RunFrames(8);
  EXPECT_GT(std::abs(camera->transform()->position().x - before.x), 1.0f) << "the camera follows the drag";
  EXPECT_FLOAT_EQ(camera->transform()->position().y, 0.0f);
}

}  // namespace
}  // namespace qb
