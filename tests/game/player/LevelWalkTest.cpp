#include "tests/game/player/PlayerTestSupport.h"

#include "game/opponents/Transport.h"
#include "game/player/PlayerModMgr.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace qb {
namespace {

// A level of fixture pieces ("Walk": six points, a stop of 2 kills, a section
// end and a stop of 0 kills) walked from the glide to its end, each fight
// stop ended the way the weapon will end it: by posting NoEnemiesLeft.
class LevelWalkTest : public test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    log.Watch({Notifications::GameStart, Notifications::StartBulletTime, Notifications::Next_Map,
               Notifications::MoveToThirdPersonView, Notifications::MoveToTransport, Notifications::ArrivedAtShopCar,
               Notifications::GameWin});
    NotificationMgr::Instance().RegisterNotification(
        Notifications::MoveToThirdPersonView, NotificationDelegate(this, "third", [this](NotificationArgs*) {
          thirdAtPiece = maps->curMapIndex;
          thirdAtPoint = walk->pathIndex;
          gameViewOpenAtThird = Has(OpenForms(), "GameView");
        }));
  }
  void TearDown() override {
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "third", {}));
    PlayerTest::TearDown();
  }

  // Plays on until `done`, ending every fight stop a frame after it starts.
  template <class Pred>
  bool PlayUntil(Pred done, int limit = 4000) {
    int stopsEnded = 0;
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.RunFrame();
      if (log.count[Notifications::StartBulletTime] > stopsEnded) {
        ++stopsEnded;
        NotificationMgr::Instance().PostNotification(Notifications::NoEnemiesLeft);
      }
    }
    return done();
  }
  bool Posted(const char* name) { return log.count[name] > 0; }
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  eng::Transform* Body() { return soldier->transform()->FindDeep("PlayerBody"); }
  eng::Transform* BodyNow() { return body_ ? body_ : (body_ = Body()); }

  test::PostLog log;
  int thirdAtPiece = -1;
  int thirdAtPoint = -1;
  bool gameViewOpenAtThird = true;
  eng::Transform* body_ = nullptr;
};

TEST_F(LevelWalkTest, ALevelIsWalkedPieceByPieceIntoTheVehicleWhichWinsIt) {
  SetLevels(test::PlayerLevelRow(1, "Walk,Walk,Walk", 0, "1,1,1"));
  BuildLevel(1);
  ASSERT_EQ(maps->MapList.size(), 3u);
  // The vehicle wakes when its piece, the last, is first shown.
  EXPECT_FALSE(game->transport);
  eng::Transform* body = BodyNow();
  ASSERT_TRUE(body);
  EXPECT_EQ(game->player.get(), player);

  ASSERT_TRUE(PlayUntil([&] { return Posted(Notifications::GameStart); }, 300));
  EXPECT_TRUE(Has(OpenForms(), "GameView"));
  EXPECT_TRUE(player->weaponPos->gameObject()->activeInHierarchy());

  ASSERT_TRUE(PlayUntil([&] { return Posted(Notifications::GameWin); }));
  EXPECT_EQ(log.count[Notifications::GameStart], 1);
  EXPECT_EQ(log.count[Notifications::StartBulletTime], 6);  // two stops a piece
  EXPECT_EQ(log.count[Notifications::Next_Map], 2);
  EXPECT_EQ(maps->curMapIndex, 2);
  // Three points before the end of the last piece, with the game screen closed.
  EXPECT_EQ(log.count[Notifications::MoveToThirdPersonView], 1);
  EXPECT_EQ(thirdAtPiece, 2);
  EXPECT_EQ(thirdAtPoint, 6 - 3);
  EXPECT_FALSE(gameViewOpenAtThird);
  EXPECT_FALSE(player->weaponPos->gameObject()->activeInHierarchy());
  EXPECT_TRUE(player->playerPos->gameObject()->activeInHierarchy());
  // The body jumped in, sits at the seat in the jeep pose and the jeep left.
  EXPECT_EQ(log.count[Notifications::MoveToTransport], 1);
  Transport* jeep = game->transport.get();
  ASSERT_TRUE(jeep);
  EXPECT_EQ(jeep->gameObject()->name(), "jipu01(Clone)");
  EXPECT_EQ(body->parent(), jeep->seatPos.get());
  auto* animator = body->gameObject()->GetComponent<eng::Animator>();
  EXPECT_TRUE(animator->GetBool("jipu"));
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_EQ(log.count[Notifications::GameWin], 1);
  EXPECT_EQ(status->playerState, 0);
  EXPECT_FALSE(Posted(Notifications::ArrivedAtShopCar));
}

TEST_F(LevelWalkTest, AShopLevelEndsAtTheShopCarWithTheEndShop) {
  SetLevels(test::PlayerLevelRow(1, "Walk,Walk", /*isShop*/ 1, "1,1"));
  BuildLevel(1);
  ASSERT_TRUE(BodyNow());
  ASSERT_TRUE(game->transport);
  EXPECT_EQ(game->transport->gameObject()->name(), "shangdian01(Clone)");
  ASSERT_TRUE(PlayUntil([&] { return Posted(Notifications::ArrivedAtShopCar); }));
  EXPECT_TRUE(Has(OpenForms(), "EndShopView"));
  EXPECT_FALSE(Has(OpenForms(), "GameView"));
  engine.RunFrames(120);
  EXPECT_EQ(log.count[Notifications::ArrivedAtShopCar], 1);
  EXPECT_FALSE(Posted(Notifications::MoveToTransport));
  EXPECT_FALSE(Posted(Notifications::GameWin));
  auto* animator = BodyNow()->gameObject()->GetComponent<eng::Animator>();
  EXPECT_FALSE(animator->GetBool("Run"));
}

TEST_F(LevelWalkTest, ABossLevelNeverTurnsThirdPerson) {
  SetLevels(test::PlayerLevelRow(1, "Walk", 0, "1000"));
  BuildLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return Posted(Notifications::MoveToTransport); }));
  EXPECT_EQ(log.count[Notifications::MoveToThirdPersonView], 0);
  EXPECT_TRUE(player->weaponPos->gameObject()->activeInHierarchy());
}

TEST_F(LevelWalkTest, AHelicopterTakesTheBodyOutOfSightAndFliesUp) {
  SetLevels(test::PlayerLevelRow(1, "Walk", 0, "1", 0, 0, /*style*/ 2));
  BuildLevel(1);
  ASSERT_TRUE(BodyNow());
  ASSERT_TRUE(PlayUntil([&] { return Posted(Notifications::MoveToTransport); }));
  Transport* ride = game->transport.get();
  ASSERT_TRUE(ride);
  ASSERT_EQ(ride->gameObject()->name(), "feiji_01(Clone)");
  ASSERT_TRUE(PlayUntil([&] { return static_cast<LeavingTransport*>(ride)->leave; }, 200));
  EXPECT_FALSE(BodyNow()->gameObject()->activeSelf());
  const glm::vec3 from = ride->transform()->position();
  ASSERT_TRUE(PlayUntil([&] { return Posted(Notifications::GameWin); }, 120));
  const glm::vec3 moved = ride->transform()->position() - from;
  EXPECT_NEAR(moved.y, 10.0f, 0.5f);  // a second at 10 a second, straight up
  EXPECT_NEAR(moved.x, 0.0f, 1e-3);
}

// With no screen layer to show the weapon offer on, a level that asks for
// one still begins.
TEST_F(LevelWalkTest, TheWeaponOfferStepStillGlidesIn) {
  SetLevels(test::PlayerLevelRow(1, "Walk", 0, "1", /*Push_a*/ 3));
  BuildLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return Posted(Notifications::GameStart); }, 300));
}

}  // namespace
}  // namespace qb
