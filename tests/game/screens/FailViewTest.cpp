/*
 * Checks the screen for a lost level: the reason it gives, the offer to skip the level for an
 * advert, and the way home. Lose sets the reason, posts GameOver and fetches the form, so the
 * game's own handling decides what appears. The offer hangs on GameMgr's failCount, which tests
 * raise by losing repeatedly or preset to 2 so that the next loss is the third. Button taps then
 * run against a scripted advert host, and the level, the saved profile and the host's calls are
 * compared.
 */
#include "LevelEndFixture.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/screens/level/FailView.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using qb::ScriptedPreset;

// The fail screen pushed the way GameOver pushes it.
class FailViewTest : public test::LevelEndFixture {
 protected:
  // The reason is set before the post so that it is in place when the form opens. `view` is
  // fetched anew after each loss and is null if the fail form did not come up.
  FailView* Lose(FailType why = FailType::PlayerDie) {
    GameMgr::Instance()->failType = why;
    NotificationMgr::Instance().PostNotification(Notifications::GameOver);
    engine.RunFrame();
    view = dynamic_cast<FailView*>(stage.main->GetForm(Forms::FailView));
    return view;
  }
  // The player leaves for home and loses the level again.
  FailView* LoseAgain(FailType why = FailType::PlayerDie) {
    // Clears away the earlier fail screen but leaves failCount alone, so the run of failures goes
    // on.
    stage.main->PopAllForms();
    return Lose(why);
  }
  std::string Tip() const { return view->failTip->text(); }

  FailView* view = nullptr;
};

TEST_F(FailViewTest, SaysWhyTheLevelWasLost) {
  struct Case {
    FailType why;
    const char* tip;
  };
  Start(ScriptedPreset::Success, 7);
  for (const Case& c : {Case{FailType::PlayerKillHostage, "Don't kill the hostages"},
                        Case{FailType::PlayerDie, "Kill the enemy before he shoots!"}}) {
    // Makes each case a first failure, so the normal tip shows and not the skip offer.
    GameMgr::Instance()->failCount = 0;
    ASSERT_NE(LoseAgain(c.why), nullptr);
    EXPECT_TRUE(stage.main->IsTopForm(Forms::FailView));
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_TRUE(Shown(view->normalTips.get()));
    EXPECT_FALSE(Shown(view->Btn_ADSkip.get()));
    EXPECT_TRUE(Shown(view->btn_Next.get()));
    EXPECT_EQ(view->text_level->text(), "LEVEL 7");
    EXPECT_EQ(view->text_levelShadow->text(), "LEVEL 7");
  }
  // Level 7 is high enough for the interstitial, but without a skip offer none is requested.
  EXPECT_EQ(host->CallCount("AndroidCall_DoShowInterstitialAd"), 0);
}

TEST_F(FailViewTest, TheThirdFailureInARowOffersTheSkip) {
  Start(ScriptedPreset::Success, 2);
  ASSERT_NE(Lose(), nullptr);
  EXPECT_EQ(GameMgr::Instance()->failCount, 1);
  ASSERT_NE(LoseAgain(), nullptr);
  EXPECT_FALSE(Shown(view->Btn_ADSkip.get()));
  // Cleared right before the third loss, so the list compared holds that loss's events alone.
  plugin->tracked.clear();
  ASSERT_NE(LoseAgain(FailType::PlayerKillHostage), nullptr);
  EXPECT_EQ(GameMgr::Instance()->failCount, 3);
  EXPECT_TRUE(Shown(view->Btn_ADSkip.get()));
  EXPECT_FALSE(Shown(view->normalTips.get()));
  EXPECT_EQ(Tip(), "Do you want to skip this level?");
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"other/9", "other/6"}));
  ASSERT_NE(LoseAgain(), nullptr);
  EXPECT_TRUE(Shown(view->Btn_ADSkip.get())) << "and every failure after it";
}

TEST_F(FailViewTest, TheSkipOfferBringsAnInterstitialAfterLevelThree) {
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    // Each level needs a new stage and a host whose call count starts at zero, so the fixture is
    // rebuilt by hand inside the loop.
    TearDown();
    SetUp();
    Start(ScriptedPreset::Success, level);
    GameMgr::Instance()->failCount = 2;
    ASSERT_NE(Lose(), nullptr);
    EXPECT_TRUE(Shown(view->Btn_ADSkip.get()));
    // The limit is strict: level 3 brings no interstitial, level 4 brings one.
    EXPECT_EQ(host->CallCount("AndroidCall_DoShowInterstitialAd"), level > 3 ? 1 : 0);
  }
}

TEST_F(FailViewTest, SkippingForAnAdvertRaisesTheLevelAndStartsIt) {
  Start(ScriptedPreset::Success, 4);
  GameMgr::Instance()->failCount = 2;
  ASSERT_NE(Lose(), nullptr);
  plugin->tracked.clear();
  ASSERT_TRUE(Tap(Forms::FailView, "Btn_ADSkip"));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 5);
  EXPECT_EQ(Saved().NowLevel, 5);
  EXPECT_FALSE(GameMgr::Instance()->IsHome()) << "the next level starts without the home screen";
  EXPECT_TRUE(ReloadBegun());
  EXPECT_TRUE(ADMgr::Instance()->isInsADCd);
  const std::vector<std::string> tracked = Tracked();
  // Three entries make the first, second and last distinct. Whatever is tracked between them is
  // left open.
  ASSERT_GE(tracked.size(), 3u);
  EXPECT_EQ(tracked[0], "other/10");
  EXPECT_EQ(tracked[1], "other/7");
  EXPECT_EQ(tracked.back(), "other/8");
}

TEST_F(FailViewTest, AFailedSkipAdvertKeepsTheLevelAndTheOffer) {
  Start(ScriptedPreset::Fail, 4);
  GameMgr::Instance()->failCount = 2;
  ASSERT_NE(Lose(), nullptr);
  ASSERT_TRUE(Tap(Forms::FailView, "Btn_ADSkip"));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 4);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::FailView));
  EXPECT_TRUE(Shown(view->Btn_ADSkip.get()));
  // The pending state has to end on failure as well, because taps are ignored for as long as an
  // advert is pending.
  EXPECT_FALSE(view->AdvertPending());
}

TEST_F(FailViewTest, TapsWhileTheSkipAdvertRunsAreIgnored) {
  // Under this preset the advert stays unanswered, so the second skip tap must not request another
  // and Btn_Next must not leave: one call in all, and still level 4.
  Start(ScriptedPreset::Silent, 4);
  GameMgr::Instance()->failCount = 2;
  ASSERT_NE(Lose(), nullptr);
  ASSERT_TRUE(Tap(Forms::FailView, "Btn_ADSkip"));
  ASSERT_TRUE(Tap(Forms::FailView, "Btn_ADSkip"));
  ASSERT_TRUE(Tap(Forms::FailView, "Btn_Next"));
  EXPECT_EQ(host->CallCount("AndroidCall_DoShowRewardAd"), 1);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::FailView));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 4);
}

TEST_F(FailViewTest, ContinueGoesHomeOnTheSameLevel) {
  Start(ScriptedPreset::Success, 6);
  // Leaves home first; otherwise IsHome could be true at the end without the tap doing anything.
  GameMgr::Instance()->OpenGameView();
  ASSERT_NE(Lose(), nullptr);
  ASSERT_TRUE(Tap(Forms::FailView, "Btn_Next"));
  EXPECT_TRUE(GameMgr::Instance()->IsHome());
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 6);
  EXPECT_TRUE(ReloadBegun());
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

TEST_F(FailViewTest, TheChineseBuildShowsChineseCaptions) {
  // Chosen before Start, so that the stage and its forms come up in this language.
  StartInLanguage(Language::CN2);
  Start(ScriptedPreset::Success, 2);
  GameMgr::Instance()->failCount = 2;
  ASSERT_NE(Lose(), nullptr);
  // Paths are relative to the form, and each must name an object with a Text, as every step of the
  // chain is dereferenced directly.
  auto caption = [&](const char* path) {
    return view->transform()->Find(path)->gameObject()->GetComponent<eng::Text>()->text();
  };
  EXPECT_EQ(caption("Title/Text"), "任务失败");
  EXPECT_EQ(caption("Btn_ADSkip/Label"), "跳过本关");
  EXPECT_EQ(caption("Btn_Next/Label"), "继续");
  EXPECT_EQ(Tip(), "Do you want to skip this level?") << "the game's own line stays as it is";
}

}  // namespace
}  // namespace qb
