/*
 * Drives the aim with scripted touches or SDL events and checks where the crosshair goes, which
 * fire flags it sets, what its ray hits and how its arms move. The fixture builds a small scene;
 * each frame then writes input into one shared state before the engine runs, so the aim sees a
 * touch in the very frame it was scripted for. Touches are scheduled ahead by frame number, while
 * the mouse tests hand events straight to their source. Weapon and skill events reach the aim as
 * notifications, some of which are checked with no frame in between.
 */
#include "game/core/app/GameMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/StateTool.h"
#include "game/core/ui/UITools.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/UIAim.h"
#include "game/player/UIAimKit.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace qb {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The aim as the game screen holds it: a 1280x720 screen drawn by the
// interface camera, the crosshair under a full-screen rectangle, and a
// soldier whose eye looks down +z at whatever a test puts there. The game is
// paused so the soldier leaves the fire flags the aim sets for the test to
// read. Input reaches the aim through the engine's input state,
// fed by scripted touches or by SDL events.
class UIAimTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    eng::Screen::Set(1280, 720);
    scope = std::make_unique<eng::InputScope>(state);
    UIAim::pointer = UIAim::Pointer::Touch;
    eng::GameObject::Create("Boot")->AddComponent<ResourceMgr>();

    eng::GameObject* uiCamera = eng::GameObject::Create("UICamera");
    uiCamera->set_tag("UICamera");
    uiCamera->transform()->set_position({0.0f, 0.0f, -1000.0f});
    interfaceCamera = uiCamera->AddComponent<eng::Camera>();
    interfaceCamera->orthographic = true;
    // Half the screen height, so one interface unit is one pixel and the expected positions can be
    // written in pixels.
    interfaceCamera->orthographicSize = 360.0f;
    eng::GameObject* root = eng::GameObject::Create("GameUIRoot");
    root->AddComponent<eng::RectTransform>();
    eng::Canvas* canvas = root->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = interfaceCamera;
    canvas->matchWidthOrHeight = 0.5f;
    canvas->UpdateRootTransform();
    screen = eng::GameObject::Create("Screen", root->transform());
    UITools::FillRectTransform(screen->AddComponent<eng::RectTransform>());

    eng::GameObject* soldier = eng::GameObject::Create("Soldier");
    status = soldier->AddComponent<PlayerStatusInfo>();
    status->isStopAction = true;
    GameMgr::Instance()->set_IsGamePause(true);
    skill = soldier->AddComponent<PlayerSkill>();
    soldier->AddComponent<PlayerController>()->playerCamera =
        eng::GameObject::Create("Eye", soldier->transform())->AddComponent<eng::Camera>();

    // Counts the bursts the aim asks for. The callback captures the fixture, so TearDown takes it
    // off the bus under the same owner and name.
    NotificationMgr::Instance().RegisterNotification(
        Notifications::AddShootCount, NotificationDelegate(this, "count", [this](NotificationArgs*) { ++releases; }));
    // The aim comes last, when the screen, the soldier and his eye already exist. One frame and a
    // forced canvas pass then settle the layout before a test reads any position.
    MakeAim();
    Frame();
    eng::Canvas::ForceUpdateCanvases();
  }

  void TearDown() override {
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "count", {}));
    // The pointer kind is static and outlives the fixture, so a mouse test must not leave it set
    // for the next test.
    UIAim::pointer = UIAim::Pointer::Touch;
    scope.reset();
    GameFixture::TearDown();
  }

  void MakeAim() {
    eng::GameObject* object = eng::GameObject::Create("Aim", screen->transform());
    object->AddComponent<eng::RectTransform>();
    eng::GameObject* target = eng::GameObject::Create("TargetAim", object->transform());
    target->AddComponent<eng::RectTransform>();
    eng::Image* image = target->AddComponent<eng::Image>();
    aim = object->AddComponent<UIAim>();
    // Set after the component is added but before the first frame runs, so the aim's frame updates
    // find the image.
    aim->targetAim = image;
  }

  // One frame: the input source first, as the program's input phase does.
  void Frame(int count = 1) {
    // Input has to be written before the engine frame; the other way round, each touch would show
    // up one frame late and the frame counts in the tests would be off by one.
    for (int i = 0; i < count; ++i) {
      if (sdl)
        sdl->BeginFrame(state, kDt);
      else
        script.BeginFrame(state, kDt);
      engine.RunFrame();
    }
  }
  // Rounds to whole frames: 0.5 s is 30 frames, even if the float division lands just below 30,
  // where a plain cast would give 29.
  void Seconds(float s) { Frame(static_cast<int>(std::lround(s / kDt))); }

  glm::vec2 Crosshair() const {
    const glm::vec3 p = aim->AimScreenPoint();
    return {p.x, p.y};
  }
  bool Flag(int flag) const { return StateTool::CompareState(status->playerState, flag); }

  eng::BoxCollider* Box(const glm::vec3& at, const char* tag) {
    eng::GameObject* box = eng::GameObject::Create("Box");
    box->set_tag(tag);
    box->transform()->set_position(at);
    eng::BoxCollider* collider = box->AddComponent<eng::BoxCollider>();
    // One unit deep, so the face towards the eye lies half a unit nearer than the box's position.
    collider->set_size({4.0f, 4.0f, 1.0f});
    return collider;
  }

  // Declared before the scope that is built on it, so it is also destroyed after it.
  eng::InputState state;
  std::unique_ptr<eng::InputScope> scope;
  eng::ScriptedInput script;
  // Null in the touch tests; once it is set, Frame reads from it and the script is no longer
  // played.
  std::unique_ptr<eng::SdlInputSource> sdl;
  eng::Camera* interfaceCamera = nullptr;
  eng::GameObject* screen = nullptr;
  PlayerStatusInfo* status = nullptr;
  PlayerSkill* skill = nullptr;
  UIAim* aim = nullptr;
  int releases = 0;
};

TEST_F(UIAimTest, CrosshairStartsInTheMiddleAndTheWidgetIsTheWeaponsCrosshair) {
  EXPECT_NEAR(Crosshair().x, 640.0f, 0.5f);
  EXPECT_NEAR(Crosshair().y, 360.0f, 0.5f);
  ASSERT_NE(aim->uIAimKit.get(), nullptr);
  // A result of 0 from rfind with start 0 means the name begins with this text; whatever follows
  // it is ignored.
  EXPECT_EQ(aim->uIAimKit->gameObject()->name().rfind("Aim_Pistol", 0), 0u);
  EXPECT_EQ(aim->lastType, 0);
}

TEST_F(UIAimTest, TheFingerMovesTheCrosshairByItsMovementWithoutJumping) {
  // The script's frame number is that of the next frame to play, so a touch at now lands in the
  // first frame run below, and one at now + 2 in the third.
  const int now = script.frame();
  script.TouchDown(now, 0, {100.0f, 100.0f});
  script.TouchMove(now + 2, 0, {150.0f, 120.0f});
  script.TouchMove(now + 3, 0, {180.0f, 100.0f});
  Frame(2);
  // The finger went down far from the crosshair: it stays where it was.
  EXPECT_NEAR(Crosshair().x, 640.0f, 0.5f);
  EXPECT_NEAR(Crosshair().y, 360.0f, 0.5f);
  // The finger moved by (50, 20), which takes the crosshair from (640, 360) to (690, 380). The
  // next step of (30, -20) takes it to (720, 360).
  Frame();
  EXPECT_NEAR(Crosshair().x, 690.0f, 0.5f);
  EXPECT_NEAR(Crosshair().y, 380.0f, 0.5f);
  Frame();
  EXPECT_NEAR(Crosshair().x, 720.0f, 0.5f);
  EXPECT_NEAR(Crosshair().y, 360.0f, 0.5f);
}

TEST_F(UIAimTest, AnEdgeStopsTheCrosshairOnThatAxisOnly) {
  const int now = script.frame();
  script.TouchDown(now, 0, {600.0f, 300.0f});
  script.TouchMove(now + 1, 0, {1200.0f, 320.0f});  // 640 + 600 = 1240: inside
  script.TouchMove(now + 2, 0, {1300.0f, 340.0f});  // 1340 would be past the right edge
  Frame(3);
  // The second move would add 100 and is dropped on x as a whole: the crosshair stays at 1240 and
  // is not pushed to the edge at 1280. On y both moves count, 360 + 20 + 20 = 400.
  EXPECT_NEAR(Crosshair().x, 1240.0f, 0.5f);
  EXPECT_NEAR(Crosshair().y, 400.0f, 0.5f);
}

TEST_F(UIAimTest, AReleaseFiresOnceAndHoldingKeepsTheContinuousFlag) {
  Frame(5);
  EXPECT_EQ(releases, 0) << "nothing fires before a touch began";
  EXPECT_FALSE(Flag(PlayerState::ADD_COUNT_ATTACK));
  const int now = script.frame();
  script.TouchDown(now, 0, {400.0f, 400.0f});
  script.TouchUp(now + 10, 0, {400.0f, 400.0f});
  // Plays frames now to now + 4, with the finger still down. The ten frames further below include
  // now + 10, where it lifts.
  Frame(5);
  EXPECT_TRUE(Flag(PlayerState::KEEP_ATTACK));
  EXPECT_TRUE(aim->playerTouchScreen);
  EXPECT_EQ(releases, 0);
  Frame(10);
  EXPECT_FALSE(Flag(PlayerState::KEEP_ATTACK));
  EXPECT_TRUE(Flag(PlayerState::ADD_COUNT_ATTACK));
  EXPECT_FALSE(aim->playerTouchScreen);
  EXPECT_EQ(releases, 1);
  Frame(20);
  EXPECT_EQ(releases, 1) << "one release, one burst";
}

TEST_F(UIAimTest, TheRayFindsWhatTheCrosshairCoversWithinTheWeaponsRange) {
  struct Case {
    const char* name;
    float distance;
    const char* tag;
    bool hits;
    bool targetShown;
  };
  // Hands the range to the aim, despite the name. With 50, the box at 20 can be hit and the one at
  // 80 cannot.
  aim->GetWeaponRange(50.0f);
  const Case cases[] = {
      {"tagged, in range", 20.0f, "EnemyBody", true, true},
      {"untagged, in range", 20.0f, "Untagged", true, false},
      {"tagged, out of range", 80.0f, "EnemyBody", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::BoxCollider* box = Box({0.0f, 0.0f, c.distance}, c.tag);
    const int now = script.frame();
    script.TouchDown(now, 0, {640.0f, 360.0f});
    Frame(3);
    // The hit and the target image are separate answers: an untagged box in range is still
    // recorded as hit, but only the enemy tag turns the image on.
    EXPECT_EQ(aim->aimHitInfo.collider.get() == box, c.hits);
    EXPECT_EQ(aim->targetAim->enabled(), c.targetShown);
    // The ray meets the near face of the box, so a box at 20 is hit at 19.5.
    if (c.hits) EXPECT_NEAR(aim->aimHitInfo.point.z, c.distance - 0.5f, 0.01f);
    EXPECT_NEAR(aim->aimRay.direction.z, 1.0f, 1e-4f);
    // Lifts the finger and lets the release play out, so that the next case begins with a fresh
    // touch.
    script.TouchUp(script.frame(), 0, {640.0f, 360.0f});
    Frame(3);
    // Removed at once: a box left at 20 would stop the ray before it got to the next case's box.
    eng::DestroyImmediate(box->gameObject());
  }
}

TEST_F(UIAimTest, ArmsCloseRedWhileTouchingAndSpreadWhiteOnRelease) {
  UIAimKit* kit = aim->uIAimKit.get();
  ASSERT_NE(kit, nullptr);
  // Time for the arms to settle in their open position, 30 units from the centre, before the touch
  // begins.
  Seconds(0.5f);
  EXPECT_NEAR(kit->left->localPosition().x, -30.0f, 0.01f);
  EXPECT_NEAR(kit->up->localPosition().y, 30.0f, 0.01f);
  const int now = script.frame();
  script.TouchDown(now, 0, {640.0f, 360.0f});
  Seconds(0.5f);
  EXPECT_NEAR(kit->left->localPosition().x, kit->leftAimPos.x, 0.01f);
  EXPECT_NEAR(kit->down->localPosition().y, kit->downAimPos.y, 0.01f);
  EXPECT_EQ(kit->my_AimUIArray.front()->color(), eng::Color::Red());
  script.TouchUp(script.frame(), 0, {640.0f, 360.0f});
  Seconds(0.5f);
  EXPECT_NEAR(kit->right->localPosition().x, 30.0f, 0.01f);
  EXPECT_EQ(kit->my_AimUIArray.front()->color(), eng::Color::White());
}

TEST_F(UIAimTest, FiveQuickShotsWidenTheCrosshairOnTheFirstFourAndItClosesAfter) {
  UIAimKit* kit = aim->uIAimKit.get();
  ASSERT_NE(kit, nullptr);
  WeaponAimUIData data;
  data.disperseSpeed = 10.0f;
  aim->GetAimData(data);
  // The finger stays down for the whole test, so the arms rest in their closed position and any
  // widening comes from the shots alone.
  script.TouchDown(script.frame(), 0, {640.0f, 360.0f});
  Seconds(0.5f);
  const float rest = kit->leftAimPos.x;
  ASSERT_LT(rest, -5.0f) << "the closed crosshair keeps its arms apart";
  // All five shots arrive before a frame runs, so they queue up and are worked off in the frames
  // that follow.
  for (int i = 0; i < 5; ++i) NotificationMgr::Instance().PostNotification(Notifications::GetWeaponFire);
  EXPECT_EQ(kit->maxCount, 5);
  float widest = rest;
  for (int i = 0; i < 60; ++i) {
    Frame();
    // The left arm sits at negative x, so the smallest value is the widest spread.
    widest = std::min(widest, kit->left->localPosition().x);
  }
  // Four kicks of 10 add up to 40. A fifth widening kick would give 50 and fall outside the
  // tolerance.
  EXPECT_NEAR(widest, rest - 40.0f, 1.5f);
  EXPECT_NEAR(kit->left->localPosition().x, rest, 0.01f) << "closed again 0.5 s after the last kick";
  EXPECT_EQ(kit->count, 0);
}

TEST_F(UIAimTest, EveryShotJumpsTheCrosshairByTheRecoilAndItDriftsBack) {
  WeaponAimUIData data;
  data.recoil = 12.0f;
  // An angle of 0 sends the recoil straight up, so x has to stay at 640.
  data.recoilAngle = 0.0f;
  data.isRecoilBack = 1;
  data.recoilBackVertical = 8.0f;
  aim->GetAimData(data);
  NotificationMgr::Instance().PostNotification(Notifications::GetWeaponFire);
  // No frame has run yet: the jump of 12 from 360 to 372 happens while the notification is being
  // posted.
  EXPECT_NEAR(Crosshair().y, 372.0f, 0.5f);
  Seconds(0.5f);
  // The drift gives back 8 of the 12, so the crosshair comes to rest 4 above where it started.
  EXPECT_NEAR(Crosshair().y, 364.0f, 0.5f);
  EXPECT_NEAR(Crosshair().x, 640.0f, 0.5f);
}

TEST_F(UIAimTest, EnablingAgainRebuildsTheWidgetOnlyForAnotherWeapon) {
  eng::GameObject* first = aim->uIAimKit->gameObject();
  aim->gameObject()->SetActive(false);
  aim->gameObject()->SetActive(true);
  // Compares the object itself, so a rebuilt widget of the same kind would fail here.
  EXPECT_EQ(aim->uIAimKit->gameObject(), first);
  PlayerData::Instance().my_GameData.NowWeaponId = 2;  // the MP5
  aim->gameObject()->SetActive(false);
  aim->gameObject()->SetActive(true);
  ASSERT_NE(aim->uIAimKit.get(), nullptr);
  EXPECT_EQ(aim->uIAimKit->gameObject()->name().rfind("Aim_Rifle", 0), 0u);
  EXPECT_EQ(aim->lastType, 2);
}

TEST_F(UIAimTest, LockAndKillHidesTheCrosshairAndItComesBackAtTheLastHead) {
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::Start_Skill_LockAndKill,
                                                       std::vector<glm::vec3>{{0.0f, 0.0f, 10.0f}});
  EXPECT_TRUE(aim->isStopAim);
  EXPECT_FALSE(aim->uIAimKit->my_AimUIArray.front()->enabled());
  const int now = script.frame();
  // This finger drags 200 pixels to the right and is never lifted; without the stop, the crosshair
  // would end at 840.
  script.TouchDown(now, 0, {100.0f, 100.0f});
  script.TouchMove(now + 1, 0, {300.0f, 100.0f});
  Frame(3);
  EXPECT_NEAR(Crosshair().x, 640.0f, 0.5f) << "the aim does not move while the skill runs";
  eng::Camera* eye = PlayerController::Instance()->playerCamera.get();
  const glm::vec3 head(2.0f, 1.0f, 10.0f);
  const glm::vec3 screenPoint = eye->WorldToScreenPoint(head);
  // No frame runs between this and the checks, so the crosshair's new place comes from the head's
  // projection and not from the finger that is still down.
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::End_Skill_LockAndKill, head);
  EXPECT_FALSE(aim->isStopAim);
  EXPECT_TRUE(aim->uIAimKit->my_AimUIArray.front()->enabled());
  EXPECT_NEAR(Crosshair().x, screenPoint.x, 0.5f);
  EXPECT_NEAR(Crosshair().y, screenPoint.y, 0.5f);
}

TEST_F(UIAimTest, AimingAllocatesNothingFrameToFrame) {
  eng::BoxCollider* box = Box({0.0f, 0.0f, 20.0f}, "EnemyBody");
  (void)box;
  // A warm-up second, so that buffers which grow on first use are not counted. The held finger
  // gets its own below, after its touch has been scheduled.
  Seconds(1.0f);
  struct Phase {
    const char* name;
    bool touching;
  };
  for (const Phase& phase : {Phase{"no finger", false}, Phase{"a finger held", true}}) {
    SCOPED_TRACE(phase.name);
    if (phase.touching) {
      script.TouchDown(script.frame(), 0, {640.0f, 360.0f});
      Seconds(1.0f);
    }
    const std::uint64_t before = eng::HeapCount::Allocations();
    Frame(30);
    EXPECT_EQ(eng::HeapCount::Allocations() - before, 0u);
  }
}

// The desktop: SDL mouse events through the engine's SDL input source.
class UIAimMouseTest : public UIAimTest {
 protected:
  void SetUp() override {
    // Has to run first: it sets the pointer to touch and plays a frame from the script, which it
    // can do only while there is no SDL source.
    UIAimTest::SetUp();
    UIAim::pointer = UIAim::Pointer::Mouse;
    sdl = std::make_unique<eng::SdlInputSource>();
    // Both sizes are the same, so one SDL point is one pixel.
    sdl->SetViewport({1280, 720}, {1280, 720});
  }
  // SDL counts points from the top-left.
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    sdl->HandleEvent(e);
  }
  void Button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    sdl->HandleEvent(e);
  }
  void Key(bool down, SDL_Keycode key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    sdl->HandleEvent(e);
  }
};

TEST_F(UIAimMouseTest, TheCrosshairFollowsTheMouseAndTheButtonFiresOnRelease) {
  Frame(2);
  EXPECT_NEAR(Crosshair().x, 640.0f, 0.5f) << "a resting pointer leaves the crosshair in the middle";
  Motion(200, 100);
  Frame();
  EXPECT_NEAR(Crosshair().x, 200.0f, 0.5f);
  EXPECT_NEAR(Crosshair().y, 619.0f, 0.5f);  // row 100 from the top of 720
  // No motion event is sent with it: the press carries its own position, and the crosshair must
  // follow that too.
  Button(true, 300, 200);
  Frame(3);
  EXPECT_NEAR(Crosshair().x, 300.0f, 0.5f);
  EXPECT_TRUE(Flag(PlayerState::KEEP_ATTACK));
  EXPECT_EQ(releases, 0);
  Button(false, 300, 200);
  Frame(3);
  EXPECT_FALSE(Flag(PlayerState::KEEP_ATTACK));
  EXPECT_TRUE(Flag(PlayerState::ADD_COUNT_ATTACK));
  EXPECT_EQ(releases, 1);
}

TEST_F(UIAimMouseTest, KeySCountsAsTouchingAndAsksForTheSkill) {
  // The key raises the same held flag as a finger does, but letting go of it must not count as a
  // release.
  Key(true, SDLK_s);
  Frame(2);
  EXPECT_TRUE(Flag(PlayerState::KEEP_ATTACK));
  Key(false, SDLK_s);
  Frame(2);
  EXPECT_FALSE(Flag(PlayerState::KEEP_ATTACK));
  // No enemy on screen: the skill finds nothing to lock and the aim goes on.
  EXPECT_FALSE(skill->my_isLockAndKill);
  EXPECT_FALSE(aim->isStopAim);
  EXPECT_EQ(releases, 0) << "S alone starts no burst";
}

}  // namespace
}  // namespace qb
