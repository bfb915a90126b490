/*
 * Runs the camera scripts of a level in simulated frames and checks where the camera stands, which
 * camera is on and how dark the screen is at chosen moments. The overview camera glides to the
 * soldier's eye before play and leaves it at the end, to pull back from the vehicle or to stay at
 * a shop spot. It works through static hooks that the fixture sets and clears around each of its
 * tests. The orbit camera is tested apart from these, on input events.
 */
#include "LevelTestSupport.h"

#include "game/core/app/GameMgr.h"
#include "game/level/CameraController.h"
#include "game/level/ViewCamera.h"
#include "game/opponents/Transport.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

#include <glm/geometric.hpp>

namespace qb::test {
namespace {

// The soldier's eye at (0, 1.6, 0) looking along +z, an overview camera with
// its fade image, and the switch of bodies recorded.
class ViewCameraTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    eye = eng::GameObject::Create("PlayerCamera")->AddComponent<eng::Camera>();
    eye->transform()->set_position({0, 1.6f, 0});
    eng::GameObject* overview = eng::GameObject::Create("ViewCamera");
    overview->AddComponent<eng::Camera>();
    fade = eng::GameObject::Create("Fade")->AddComponent<eng::Image>();
    fade->set_color({0, 0, 0, 0});
    ViewCamera::defaultPlayerCamera = [this] { return eye; };
    ViewCamera::switchView = [this](bool first) { switches.push_back(first); };
    view = overview->AddComponent<ViewCamera>();
    view->moveTime = 0;  // as a scene object left at 0
    view->thirdPos = {0, 2, 0};
    view->Img_ScreenFade = fade;
  }
  // The hooks are static and capture this fixture, so they would outlive it and point at freed
  // memory if they were not cleared here.
  void TearDown() override {
    ViewCamera::defaultPlayerCamera = nullptr;
    ViewCamera::switchView = nullptr;
    LevelTest::TearDown();
  }
  // A second is 60 frames. The added half rounds to the nearest frame, so 0.35 s gives 21 frames
  // even when the product falls just below 21.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  eng::Camera* eye = nullptr;
  eng::Image* fade = nullptr;
  ViewCamera* view = nullptr;
  std::vector<bool> switches;
};

TEST_F(ViewCameraTest, TheIntroStandsBehindTheEyeAndGlidesInBeforeTheGameStarts) {
  RunFrames(1);
  EXPECT_FLOAT_EQ(view->moveTime, 1.0f) << "a move time of 0 becomes 1 s";
  EXPECT_FALSE(eye->enabled());
  EXPECT_TRUE(view->viewCamera->enabled());
  // The eye's height of 1.6 plus the 2 of thirdPos gives 3.6; the camera stands 10 units behind,
  // against the view along +z.
  EXPECT_NEAR(glm::distance(view->transform()->position(), glm::vec3(0, 3.6f, -10)), 0.0f, 1e-4f);

  view->MoveToFirstPersonView();
  EXPECT_NEAR(GameMgr::Instance()->passTime, eng::Time::realtimeSinceStartup(), 1e-3);
  RunSeconds(0.5f);
  EXPECT_EQ(posted[Notifications::GameStart], 0);
  EXPECT_GT(fade->color().a, 0.3f) << "the screen fades out during the glide";
  RunSeconds(0.55f);
  EXPECT_EQ(posted[Notifications::GameStart], 1);
  EXPECT_TRUE(eye->enabled());
  EXPECT_FALSE(view->viewCamera->enabled());
  EXPECT_NEAR(glm::distance(view->transform()->position(), eye->transform()->position()), 0.0f, 1e-3f);
  EXPECT_EQ(switches, std::vector<bool>{true});
  RunSeconds(0.3f);
  EXPECT_NEAR(fade->color().a, 0.0f, 1e-3f) << "and fades in again";
  RunSeconds(2.0f);
  EXPECT_EQ(posted[Notifications::GameStart], 1);
}

TEST_F(ViewCameraTest, TheOutroWatchesFromTheVehicleAndPullsBack) {
  SetLevels(LevelRow(1, "Piece"));
  Build(1);
  eng::GameObject* vehicle = eng::GameObject::Create("Car");
  vehicle->transform()->set_position({40, 0, 0});
  eng::GameObject* seat = eng::GameObject::Create("Seat", vehicle->transform());
  seat->transform()->set_localPosition({0, 1, 0});
  vehicle->AddComponent<Transport>()->seatPos = seat->transform();
  RunFrames(1);
  view->ShowFirstView();
  fade->set_color({0, 0, 0, 0});
  RunFrames(30);

  view->MoveToThirdPersonView();
  // The seat is 1 above the vehicle at (40, 0, 0); the camera jumps there in the call itself,
  // before a frame has run.
  EXPECT_NEAR(glm::distance(view->transform()->position(), glm::vec3(40, 1, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(posted[Notifications::MoveToThirdPersonView], 1);
  EXPECT_EQ(switches.back(), false);
  EXPECT_FALSE(eye->enabled());
  EXPECT_FLOAT_EQ(fade->color().a, 1.0f) << "the screen blinks";
  // Kept before the pull-back starts, because the end position is reckoned from here: 30 units
  // back along the view and 6 up.
  const glm::vec3 seatView = view->transform()->position();
  const glm::vec3 forward = glm::normalize(view->transform()->forward());
  RunSeconds(0.2f);
  // Early in the blink both cameras are off; the overview camera comes on between 0.2 s and 0.35
  // s.
  EXPECT_FALSE(view->viewCamera->enabled());
  RunSeconds(0.15f);
  EXPECT_TRUE(view->viewCamera->enabled());
  RunSeconds(1.2f);
  EXPECT_NEAR(glm::distance(view->transform()->position(), seatView - 30.0f * forward + glm::vec3(0, 6, 0)), 0.0f, 1e-2f);
  EXPECT_NEAR(fade->color().a, 0.0f, 1e-3f);
}

TEST_F(ViewCameraTest, OnAShopLevelTheOutroGoesToTheShopSpotAndStays) {
  SetLevels(LevelRow(1, "Piece", "1", "0", 1, 1));
  MapMgr* map = Build(1);
  eng::GameObject* spot = eng::GameObject::Create("ShopSpot");
  spot->transform()->set_position({20, 5, -8});
  view->shopCameraTrs = spot->transform();
  RunFrames(1);
  ASSERT_EQ(view->mapEndObj.get(), map->endTransport->transform());
  view->MoveToThirdPersonView();
  RunSeconds(0.35f);
  EXPECT_NEAR(glm::distance(view->transform()->position(), glm::vec3(20, 5, -8)), 0.0f, 1e-4f);
  const glm::vec3 toShop = glm::normalize(view->mapEndObj->position() - view->transform()->position());
  EXPECT_NEAR(glm::dot(view->transform()->forward(), toShop), 1.0f, 1e-3f);
  // That makes 1.85 s, longer than the 1.55 s after which the other outro has finished its
  // pull-back.
  RunSeconds(1.5f);
  EXPECT_NEAR(glm::distance(view->transform()->position(), glm::vec3(20, 5, -8)), 0.0f, 1e-4f) << "no pull-back";
}

TEST_F(LevelTest, TheOrbitCameraTurnsWithDragsAndKeepsItsDistanceInBounds) {
  eng::GameObject* target = eng::GameObject::Create("Target");
  target->transform()->set_position({1, 0, 2});
  CameraController* orbit = eng::GameObject::Create("Orbit")->AddComponent<CameraController>();
  orbit->SetFollowTarget(target->transform());
  EXPECT_NEAR(glm::distance(orbit->transform()->position(), glm::vec3(1, 3, 2 - 6)), 0.0f, 1e-4f);

  InputManager::EventArg drag;
  drag.eventType = InputManager::EventType::ScreenMove;
  drag.offset = {50, -25, 0};
  orbit->UpdateInputEvent(drag);
  // A drag turns the camera by 0.2 per unit: 50 across gives 10, and -25 gives 5 because the
  // vertical sense is reversed.
  EXPECT_NEAR(orbit->m_RotationAngle.y, 10.0f, 1e-4f);
  EXPECT_NEAR(orbit->m_RotationAngle.x, 5.0f, 1e-4f);
  // The camera circles a point 3 above the target, so the drag changes the angles but not the
  // distance of 6.
  EXPECT_NEAR(glm::distance(orbit->transform()->position(), glm::vec3(1, 3, 2)), 6.0f, 1e-3f);

  struct Zoom {
    float scale;
    float distance;
  };
  // Each step starts from the last distance and takes ten times the scale from it, kept within 1
  // to 50, so their order matters: 6 - 2 = 4, 4 - 100 stops at 1, 1 + 30 = 31, and 31 + 1000 stops
  // at 50.
  for (const Zoom& z : {Zoom{0.2f, 4.0f}, Zoom{10.0f, 1.0f}, Zoom{-3.0f, 31.0f}, Zoom{-100.0f, 50.0f}}) {
    InputManager::EventArg pinch;
    pinch.eventType = InputManager::EventType::Zoom;
    pinch.scale = z.scale;
    orbit->UpdateInputEvent(pinch);
    EXPECT_NEAR(orbit->m_FollowDistance, z.distance, 1e-4f) << "zoom " << z.scale;
  }
  EXPECT_TRUE(InputManager::Instance().IsRegistered({orbit, &CameraController::UpdateInputEvent}));
  eng::Destroy(orbit->gameObject());
  // The handler has to go with the component, or the input manager would keep an entry for a
  // destroyed object.
  EXPECT_FALSE(InputManager::Instance().IsRegistered({orbit, &CameraController::UpdateInputEvent}));
}

}  // namespace
}  // namespace qb::test
