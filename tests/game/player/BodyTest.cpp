/*
 * Checks the player's third-person body: which skin and weapon models it shows, which way it
 * faces, how it boards a motorbike, and when the walking sway stops. The fixture fills the skin
 * and weapon tables with two rows each, and the tests choose between them by id. A typical test
 * sets up the scene, posts a notification and then looks at the hierarchy or the animator's flags.
 * Where no frame runs between the post and the check, the change must happen within the
 * notification itself.
 */
#include "tests/game/player/PlayerTestSupport.h"

#include "game/core/services/Timer.h"
#include "game/opponents/Motorbike.h"
#include "game/player/LoadSkin.h"
#include "game/player/LoadWeapon.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerModMgr.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

#include <glm/gtc/quaternion.hpp>

namespace qb {
namespace {

// The third-person body and its skin and display weapon, on fixture models.
class BodyTest : public test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The rows carry no id of their own; the tests expect 0 to give the first name and 1 the
    // second, so the order of the names matters.
    for (const char* name : {"SkinA", "SkinB"}) {
      auto row = std::make_unique<Struct_Skin>();
      row->prefab_name = name;
      Struct_Skin::DatasList.push_back(std::move(row));
    }
    for (const char* name : {"GunA", "GunB"}) {
      auto row = std::make_unique<Struct_Weapons>();
      row->prefab_name = name;
      Struct_Weapons::DatasList.push_back(std::move(row));
    }
    game = GameMgr::Instance();
  }
  // The turn about the vertical axis in degrees, from +z towards +x: a forward of (0,0,1) gives 0
  // and (1,0,0) gives 90. Facing -z can come out as 180 or -180, depending on the sign of a tiny
  // x.
  static float Heading(eng::Transform* t) {
    const glm::vec3 f = t->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST_F(BodyTest, TheSkinIsTheProfilesAtItsScaleAndChangesWhenShownAgain) {
  // Set before the component is added, because the model is expected as soon as AddComponent
  // returns, with no frame in between.
  PlayerData::Instance().my_GameData.NowSkinId = 0;
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  auto* skin = holder->AddComponent<LoadSkin>();
  ASSERT_TRUE(skin->curSkinModel);
  EXPECT_EQ(skin->curSkinModel->name(), "SkinA(Clone)");
  EXPECT_EQ(skin->curSkinModel->transform()->localPosition(), glm::vec3(0.0f));

  PlayerData::Instance().my_GameData.NowSkinId = 1;
  skin->m_Scale = 2;
  // Switching the holder off and on is what makes the new id and scale take effect. No frame
  // follows, so the old model must leave the holder at once for the child count to be 1.
  holder->SetActive(false);
  holder->SetActive(true);
  ASSERT_TRUE(skin->curSkinModel);
  EXPECT_EQ(skin->curSkinModel->name(), "SkinB(Clone)");
  EXPECT_EQ(skin->curSkinModel->transform()->localScale(), glm::vec3(2.0f));
  EXPECT_EQ(holder->transform()->childCount(), 1);  // the old model went
  EXPECT_EQ(skin->skinID, 1);
}

TEST_F(BodyTest, TheDisplayWeaponFollowsTheModelWeaponAndGoesWhenHidden) {
  game->modelWeaponID = 0;
  eng::GameObject* body = eng::GameObject::Create("Body");
  eng::GameObject* hand = eng::GameObject::Create("Hand", body->transform());
  auto* weapon = body->AddComponent<LoadWeapon>();
  // The hand is only known after the component exists, so the weapon is loaded by an explicit
  // InsWeapon call.
  weapon->weaponPos = hand->transform();
  weapon->InsWeapon();
  ASSERT_TRUE(weapon->curWeapon);
  EXPECT_EQ(weapon->curWeapon->transform()->parent(), hand->transform());
  EXPECT_EQ(weapon->curWeapon->name(), "GunA(Clone)");

  // The id is changed first, since the handler of the notification loads whatever weapon it names
  // by then.
  game->modelWeaponID = 1;
  NotificationMgr::Instance().PostNotification(Notifications::ChangeWeaponModel);
  ASSERT_TRUE(weapon->curWeapon);
  EXPECT_EQ(weapon->curWeapon->name(), "GunB(Clone)");
  EXPECT_EQ(hand->transform()->childCount(), 1);

  body->SetActive(false);
  EXPECT_FALSE(weapon->curWeapon);
  EXPECT_EQ(hand->transform()->childCount(), 0);
}

TEST_F(BodyTest, TheLevelBodyTurnsToFaceTheCameraAndBackAndRunsWhenTheViewTurns) {
  eng::GameObject* holder = eng::GameObject::Create("ModelPos");
  eng::GameObject* body = eng::GameObject::Create("PlayerBody", holder->transform());
  body->AddComponent<LoadSkin>();
  auto* mod = body->AddComponent<PlayerModMgr>();
  // The body has its level heading only after a frame has run.
  engine.RunFrame();
  EXPECT_TRUE(mod->gameBody);
  EXPECT_NEAR(std::abs(Heading(body->transform())), 180.0f, 0.5f);

  Timer::Instance();
  NotificationMgr::Instance().PostNotification(Notifications::MoveToThirdPersonView);
  EXPECT_NEAR(Heading(body->transform()), 0.0f, 0.5f);
  ASSERT_TRUE(mod->anim);  // the skin's animator, beneath the body
  // Run is still off straight after the turn and on a few frames later, so it comes from a delay
  // and not from the handler itself.
  EXPECT_FALSE(mod->anim->GetBool("Run"));
  engine.RunFrames(4);  // 0.05 s of real time
  EXPECT_TRUE(mod->anim->GetBool("Run"));
  NotificationMgr::Instance().PostNotification(Notifications::ArrivedAtShopCar);
  EXPECT_FALSE(mod->anim->GetBool("Run"));
}

TEST_F(BodyTest, ADisplayBodyDoesNotTurn) {
  eng::GameObject* body = eng::GameObject::Create("ShopBody");
  auto* mod = body->AddComponent<PlayerModMgr>();
  // Gives this body the same frame the level body gets, so a heading of 0 means it was left alone.
  engine.RunFrame();
  EXPECT_FALSE(mod->gameBody);
  EXPECT_NEAR(Heading(body->transform()), 0.0f, 0.5f);
}

TEST_F(BodyTest, TheBodyRidesAMotorbikeInItsPose) {
  eng::GameObject* bike = eng::GameObject::Create("motuo01(Clone)");
  bike->transform()->set_position({10, 0, 0});
  eng::GameObject* seat = eng::GameObject::Create("Seat", bike->transform());
  // With the bike at x = 10, the seat is at (10, 1, 0) and the jump point at (9, 0, 0), while the
  // body starts at the origin.
  seat->transform()->set_localPosition({0, 1, 0});
  eng::GameObject* jump = eng::GameObject::Create("Jump", bike->transform());
  jump->transform()->set_localPosition({-1, 0, 0});
  auto* ride = bike->AddComponent<Motorbike>();
  ride->seatPos = seat->transform();
  ride->jumpPos = jump->transform();
  eng::GameObject* body = eng::GameObject::Create("PlayerBody");
  body->AddComponent<LoadSkin>();
  auto* mod = body->AddComponent<PlayerModMgr>();
  engine.RunFrame();
  mod->ThirdView();

  NotificationMgr::Instance().PostNotification(Notifications::MoveToTransport);
  EXPECT_EQ(mod->curTransport.get(), ride);
  // The jump takes more than 30 frames and at most 62: the body has no parent at the first check
  // and hangs beneath the seat at the second, exactly on its origin.
  engine.RunFrames(30);
  EXPECT_EQ(body->transform()->parent(), nullptr);  // still jumping
  engine.RunFrames(32);
  EXPECT_EQ(body->transform()->parent(), seat->transform());
  EXPECT_EQ(body->transform()->localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(mod->anim->GetBool("motuo"));
  EXPECT_FALSE(mod->anim->GetBool("jipu"));
  EXPECT_TRUE(ride->leave);
  EXPECT_TRUE(body->activeSelf());
}

TEST_F(BodyTest, TheSwayStopsWhenTheLevelEnds) {
  // The level table must be filled before BuildLevel looks for level 1.
  SetLevels(test::PlayerLevelRow(1, "Walk"));
  BuildLevel(1);
  auto* sway = soldier->GetComponent<PlayerAnimation>();
  sway->WalkShake(true);
  EXPECT_TRUE(soldier->GetComponent<eng::Animation>()->isPlaying());
  sway->WalkShake(true);  // already playing: not restarted
  NotificationMgr::Instance().PostNotification(Notifications::GameOver);
  EXPECT_FALSE(soldier->GetComponent<eng::Animation>()->isPlaying());
}

}  // namespace
}  // namespace qb
