/*
 * Drives the home screen and its widgets on the shipped templates, tables and sprites, and checks
 * both what they show and what opening home changes elsewhere. The fixture registers the forms and
 * loads the sprites; Open then writes a level into the shared profile and pushes home, and Tap
 * sends presses through scripted input. Profile, tables, screen size, time scale and the
 * level-start hook are shared state, so tests set them before opening home. The last test leaves
 * the fixture aside and walks a whole headless game from home to the settings and back, using a
 * step counter advanced by a frame hook.
 */
#include "ScreenTestSupport.h"
#include "ScreenTaps.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/SignInCloser.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Layers.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "game/screens/home/DiamondCount.h"
#include "game/screens/home/HomeView.h"
#include "game/screens/home/HomeViewLevel.h"
#include "game/screens/home/NewTaskTag.h"
#include "game/screens/home/UICurrency.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace qb {
namespace {

// A null image and an image without a sprite both give "(none)", so a failed comparison prints a
// readable name instead of dereferencing null.
std::string SpriteName(const eng::Image* image) { return image && image->sprite ? image->sprite->name : "(none)"; }
// Looks at the whole parent chain: a part that is itself active still counts as hidden when a
// parent is off. Null counts as hidden too.
bool Shown(const eng::Component* part) { return part && part->gameObject()->activeInHierarchy(); }

// The shipped home screen on the shipped tables and atlas, opened the way
// the game opens it, with a finger for its buttons.
class HomeViewTest : public test::ScreenFixture {
 protected:
  // The base fixture comes first because it provides the stage used here. Sprite loading must be
  // over when StartCoroutine returns, since no frames are run to finish it and the tests compare
  // sprite names straight away.
  void SetUp() override {
    ScreenFixture::SetUp();
    stage.main->RegisterForm(Forms::HomeView, "GUI_US/HomeView");
    stage.main->RegisterForm(Forms::SettingView, "GUI_US/SettingView");
    eng::RoutineHandle sprites = stage.boot->GetComponent<ResourceMgr>()->StartCoroutine(ResourceMgr::Instance()->LoadAllSprite());
    ASSERT_FALSE(sprites.running());
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  }
  // Both values outlive a test. The hook may hold a lambda that refers to a finished test's local
  // counter, and one test turns the screen to portrait, which later texture sizes would inherit.
  void TearDown() override {
    GameMgr::beginLevel = nullptr;
    eng::Screen::Set(1280, 720, eng::Screen::dpi());
    ScreenFixture::TearDown();
  }

  // Opens home afresh at `level` (a screen that is already the top is not reopened).
  HomeView* Open(int level) {
    // The level goes into the profile before the push, because home reads it while opening. The
    // result is null if the pushed form is not a HomeView, which is why callers assert on it.
    PlayerData::Instance().my_GameData.NowLevel = level;
    stage.main->PopAllForms();
    view = dynamic_cast<HomeView*>(stage.main->PushForm(Forms::HomeView, true, {}));
    engine.RunFrame();
    return view;
  }
  bool Tap(const char* form, const char* path) {
    // Where the button is now: a screen just opened has not been laid out yet.
    eng::Canvas::ForceUpdateCanvases();
    // False means the button could not be tapped, which some tests expect. After an accepted tap
    // four frames run, so the press and whatever it opens have taken effect when this returns.
    if (!test::TapButton(finger.script, form, path)) return false;
    engine.RunFrames(4);
    return true;
  }

  test::ScreenInput finger{engine};
  // Set by Open and kept after home is popped. Tests go on reading it, and pointers to its parts,
  // across later openings, so they rely on the same screen object coming back.
  HomeView* view = nullptr;
};

TEST_F(HomeViewTest, BothTemplatesLoadCleanlyWithEverySpriteAndReadableText) {
  for (const char* path : {"GUI_US/HomeView", "GUI_US/SettingView"}) {
    SCOPED_TRACE(path);
    eng::LogCapture log;
    eng::GameObject* root = eng::Templates::Load(path);
    ASSERT_NE(root, nullptr);
    // Any logged line fails the test, whatever its level, and each is reported separately so one
    // run shows them all.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    // Passing true takes in inactive children as well, so folded menus and hidden tags are checked
    // along with what is visible at first.
    for (eng::Image* image : root->GetComponentsInChildren<eng::Image>(true))
      EXPECT_NE(image->sprite, nullptr) << image->gameObject()->name();
    for (eng::Text* text : root->GetComponentsInChildren<eng::Text>(true))
      EXPECT_GE(text->fontSize, 24) << text->gameObject()->name();
    for (eng::Button* button : root->GetComponentsInChildren<eng::Button>(true)) {
      EXPECT_FALSE(button->onClick.persistentCalls.empty()) << button->gameObject()->name() << " does nothing";
      // Hidden buttons are not tapped by any test: their calls must at least name real handlers.
      for (const auto& call : button->onClick.persistentCalls) {
        // Templates name their handlers as text, so the compiler cannot notice a renamed component
        // or method. Looking both up in the type registry catches it here.
        const eng::ComponentType* type = eng::TypeRegistry::Get().Find(call.component);
        ASSERT_NE(type, nullptr) << call.component;
        EXPECT_NE(type->FindMethod(call.method), nullptr) << call.component << "." << call.method;
      }
    }
  }
}

TEST_F(HomeViewTest, TheTrackShowsTheFifteenLevelPageThatHoldsTheCurrentLevel) {
  // The expected first level is (level - 1) / 15 * 15 + 1 in whole numbers. Level 15 gives 0 * 15
  // + 1 = 1, level 16 gives 1 * 15 + 1 = 16, and level 50 gives 3 * 15 + 1 = 46.
  struct Case {
    int level;
    int first;
  };
  // 51 levels: the last page runs past the table's end.
  ASSERT_EQ(Struct_Level::Count(), 51u);
  for (const Case c : {Case{1, 1}, Case{15, 1}, Case{16, 16}, Case{30, 16}, Case{50, 46}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    eng::LogCapture log;
    ASSERT_NE(Open(c.level), nullptr);
    auto* track = view->GetComponentInChildren<HomeViewLevel>(true);
    ASSERT_NE(track, nullptr);
    // Levels count from 1 and table rows from 0, hence the minus one here and again for the badges
    // below.
    const Struct_Level& current = *Struct_Level::Row(static_cast<std::size_t>(c.level - 1));
    EXPECT_EQ(track->text->text(), current.ui_text);
    EXPECT_EQ(SpriteName(track->image.get()), current.ui_left_icon);
    ASSERT_EQ(track->items.size(), 15u);
    for (int i = 0; i < 15; ++i) {
      const int n = c.first + i;
      SCOPED_TRACE("marker of level " + std::to_string(n));
      const HomeViewLevelContent& marker = *track->items[static_cast<std::size_t>(i)];
      // On the page for level 50 the markers run from 46 to 60: 46 to 49 are passed, 50 and 51
      // exist but are not passed, and 52 to 60 have no row, so they get the unpassed base and no
      // badge.
      const bool exists = n <= static_cast<int>(Struct_Level::Count());
      const bool passed = exists && n < c.level;
      EXPECT_EQ(SpriteName(marker.bottom.get()), passed ? "zjm_10" : "zjm_11");
      // A missing row and a row with an empty icon name are treated alike: the badge must be
      // hidden. Its sprite is then not compared, since a hidden badge may hold anything.
      const std::string badge = exists ? Struct_Level::Row(static_cast<std::size_t>(n - 1))->ui_top_icon : "";
      EXPECT_EQ(Shown(marker.top.get()), !badge.empty());
      if (!badge.empty()) EXPECT_EQ(SpriteName(marker.top.get()), passed ? "zjm_12" : badge);
    }
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0) << "levels past the table are no error";
  }
}

TEST_F(HomeViewTest, LevelTargetsFillOneOrTwoTagsAndFrameThem) {
  ASSERT_NE(Open(1), nullptr);
  // Taken once and used after every later Open in this test, which holds because reopening brings
  // back the same tags.
  NewTaskTag& first = *view->taskTag1;
  NewTaskTag& second = *view->taskTag2;
  EXPECT_EQ(view->missonLevelText->text(), "Mission 1");
  EXPECT_TRUE(Shown(&first));
  EXPECT_FALSE(Shown(&second));
  EXPECT_EQ(first.targetText->text(), "Kill <color=#f40001>3</color> enemies");
  EXPECT_EQ(first.iconNum->text(), "x3");
  EXPECT_TRUE(first.iconNumBg->activeSelf());
  EXPECT_EQ(SpriteName(first.icon.get()), "Target_Kill");
  EXPECT_EQ(SpriteName(first.bg.get()), "Home_Target_skin") << "sub_id 0";
  EXPECT_EQ(view->misson->anchoredPosition(), glm::vec2(0, 250));
  EXPECT_EQ(view->misson->sizeDelta(), glm::vec2(577, 213));

  ASSERT_NE(Open(2), nullptr);
  EXPECT_EQ(view->missonLevelText->text(), "Mission 2");
  EXPECT_TRUE(Shown(&first));
  EXPECT_TRUE(Shown(&second));
  EXPECT_EQ(second.targetText->text(), "Finish within <color=#f40001>95</color> seconds");
  EXPECT_EQ(SpriteName(second.icon.get()), "Target_Time");
  EXPECT_EQ(view->misson->anchoredPosition(), glm::vec2(0, 194));
  EXPECT_EQ(view->misson->sizeDelta(), glm::vec2(577, 328));

  // Three targets for one level: the tags keep what they showed.
  for (int extra = 0; extra < 2; ++extra) {
    // Copies the first target row, level included, so level 1 now has its own target plus two
    // more, three in all.
    auto row = std::make_unique<Struct_Target>(*Struct_Target::DatasList[0]);
    row->taskcontent = "No count here";
    row->needCount = 0;
    Struct_Target::DatasList.push_back(std::move(row));
  }
  ASSERT_NE(Open(1), nullptr);
  // The view still collects all three rows and updates the heading, but the tags and the frame
  // keep their state from level 2: the 95 second text and the height of 328.
  EXPECT_EQ(view->datas.size(), 3u);
  EXPECT_EQ(view->missonLevelText->text(), "Mission 1");
  EXPECT_EQ(second.targetText->text(), "Finish within <color=#f40001>95</color> seconds");
  EXPECT_EQ(view->misson->sizeDelta(), glm::vec2(577, 328));

  // A single target without a count shows its text as it is and no count.
  first.Init(*Struct_Target::DatasList.back());
  // The tag was filled by calling Init directly, because the view leaves its tags alone while
  // level 1 has three targets.
  EXPECT_EQ(first.targetText->text(), "No count here");
  EXPECT_FALSE(first.iconNumBg->activeSelf());

  // One more than the number of target rows, the two added ones included, so no target belongs to
  // this level. Here the tags are hidden, unlike the three-target case, which keeps them.
  const int past = static_cast<int>(Struct_Target::Count()) + 1;
  ASSERT_NE(Open(past), nullptr);
  EXPECT_FALSE(Shown(&first));
  EXPECT_FALSE(Shown(&second));
}

TEST_F(HomeViewTest, CurrenciesShowTheProfileShortenedFromAThousand) {
  ASSERT_NE(Open(1), nullptr);
  auto* currency = view->GetComponentInChildren<UICurrency>(true);
  ASSERT_NE(currency, nullptr);
  struct Case {
    const char* count;
    const char* shown;
  };
  // The cases sit on both sides of the limit: 999 stays whole, 1500 becomes 1.5K and 2500000
  // becomes 2.5M. Counts are strings in the profile, so they are passed as strings.
  for (const Case c : {Case{"0", "0"}, Case{"999", "999"}, Case{"1500", "1.5K"}, Case{"2500000", "2.5M"}}) {
    SCOPED_TRACE(c.count);
    PlayerData::Instance().SetPropCount(PropType::Gold, c.count);
    PlayerData::Instance().SetPropCount(PropType::Diamond, c.count);
    // One gold notification must refresh both labels; no separate one is sent for diamonds.
    NotificationMgr::Instance().PostNotification(Notifications::RefreshGold);
    EXPECT_EQ(currency->gold->text(), c.shown);
    EXPECT_EQ(currency->diamond->text(), c.shown);
  }
  // Hidden, it misses the news; shown again, it reads the profile.
  stage.main->PopAllForms();
  PlayerData::Instance().SetPropCount(PropType::Gold, "42");
  NotificationMgr::Instance().PostNotification(Notifications::RefreshGold);
  // Still the text of the last case above, which proves the hidden widget did not react to the new
  // count of 42.
  EXPECT_EQ(currency->gold->text(), "2.5M");
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(currency->gold->text(), "42");
}

TEST_F(HomeViewTest, TappingStartStartsTheLevelOnce) {
  int starts = 0;
  // Stands in for the real level start and counts the calls. It captures a local by reference, so
  // it must not stay installed after the test; TearDown removes it.
  GameMgr::beginLevel = [&](GameMgr&) { ++starts; };
  ASSERT_NE(Open(3), nullptr);
  // The start button pulses while it waits.
  engine.RunSeconds(0.35f);
  EXPECT_NE(view->img_Start->transform()->localScale().x, 1.0f);
  ASSERT_TRUE(Tap(Forms::HomeView, "Btn_Start"));
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(view->btn_Start->interactable);
  // The button went non-interactable with the first tap, so the helper finds nothing to press and
  // the counter stays at 1.
  EXPECT_FALSE(Tap(Forms::HomeView, "Btn_Start")) << "a second tap is refused until home opens again";
  EXPECT_EQ(starts, 1);
  ASSERT_NE(Open(3), nullptr);
  EXPECT_TRUE(view->btn_Start->interactable);
}

TEST_F(HomeViewTest, TheMenuLeadsToSettingsAndBackAndLaterScreensStayHidden) {
  ASSERT_NE(Open(1), nullptr);
  EXPECT_NE(test::OpenScreenObject(Forms::HomeView, "Btn_Arms"), nullptr) << "the armoury's button shows";
  EXPECT_FALSE(view->realMenu->activeSelf());
  ASSERT_TRUE(Tap(Forms::HomeView, "Btn_Menu"));
  EXPECT_TRUE(view->realMenu->activeSelf());
  EXPECT_NE(test::OpenScreenObject(Forms::HomeView, "Menu/Btn_Lottery"), nullptr) << "the wheel is in the menu";
  ASSERT_TRUE(Tap(Forms::HomeView, "Menu/Btn_Close"));
  EXPECT_FALSE(view->realMenu->activeSelf());

  ASSERT_TRUE(Tap(Forms::HomeView, "Btn_Menu"));
  ASSERT_TRUE(Tap(Forms::HomeView, "Menu/Btn_Setting"));
  // Home has left the stack, so the back button cannot merely uncover it but has to bring it up
  // again. That reopening is what folds the menu.
  EXPECT_EQ(stage.main->FormNames(), std::vector<std::string>{Forms::SettingView}) << "pushed with close-all";
  ASSERT_TRUE(Tap(Forms::SettingView, "Btn_Back"));
  EXPECT_EQ(stage.main->FormNames(), std::vector<std::string>{Forms::HomeView});
  EXPECT_FALSE(view->realMenu->activeSelf()) << "home opens with its menu folded";
}

TEST_F(HomeViewTest, OpeningHandsOutTheDefaultsAndResetsTheLevelState) {
  PlayerData& profile = PlayerData::Instance();
  // Guards the test's meaning: if the fresh profile already owned weapon 0, the later check would
  // pass without home handing anything out.
  ASSERT_FALSE(profile.IsHaveWeapon(0));
  // Slow time and a red ground colour are planted first, so the checks after opening can tell a
  // real reset from values that were right all along.
  TimeScaleMgr::SetTimeScale(0.1f);
  eng::RenderSettings::ambientGroundColor = eng::Color(1, 0, 0, 1);
  ASSERT_NE(Open(7), nullptr);
  EXPECT_EQ(view->levelText->text(), "LEVEL 7");
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(profile.IsHaveProp(PropType::Skin, 0));
  EXPECT_TRUE(profile.IsHaveWeapon(0));
  const WeaponData data = profile.GetWeaponById(0);
  EXPECT_EQ(data.Dmg, 1);
  EXPECT_EQ(data.Recoil, 1);
  EXPECT_EQ(data.Speed, 1);
  EXPECT_TRUE(std::filesystem::exists(dataFolder / PlayerData::kSaveFile)) << "the defaults are saved";
  EXPECT_EQ(eng::RenderSettings::ambientGroundColor, view->skyColor) << "the ambient light is all sky";
}

TEST_F(HomeViewTest, TheModelCameraDrawsIntoAScreenSizedTextureRemadeOnlyWhenTheScreenChanges) {
  ASSERT_NE(Open(1), nullptr);
  // A shared pointer rather than a raw one: it keeps the first texture alive, so a later texture
  // cannot reuse its address and pass for the same one.
  const std::shared_ptr<eng::RenderTexture> first = view->rt;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), eng::Screen::width());
  EXPECT_EQ(first->height(), eng::Screen::height());
  EXPECT_EQ(view->modelCamera->targetTexture, first);
  EXPECT_EQ(view->img_modelCamera->texture, first);
  // The mask has a single bit set, so the camera draws that one layer. A model part on another
  // layer would be missing from the texture, which is why the turntable test checks the layer of
  // every child.
  EXPECT_EQ(view->modelCamera->cullingMask, 1u << GameLayer::PlayerModel);

  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(view->rt, first) << "same screen, same texture";
  // Swaps width and height. The texture follows at the next Open, not at the moment of the change.
  eng::Screen::Set(720, 1280, eng::Screen::dpi());
  ASSERT_NE(Open(1), nullptr);
  const std::shared_ptr<eng::RenderTexture> turned = view->rt;
  ASSERT_NE(turned, first);
  EXPECT_EQ(turned->width(), 720);
  EXPECT_EQ(turned->height(), 1280);
  EXPECT_EQ(view->modelCamera->targetTexture, turned);
  EXPECT_EQ(view->img_modelCamera->texture, turned);
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(view->rt, turned) << "remade once";
}

TEST_F(HomeViewTest, TheChosenSkinTurnsOnTheTurntableAndEachModelIsMadeOnce) {
  PlayerData& profile = PlayerData::Instance();
  ASSERT_NE(Open(1), nullptr);
  eng::GameObject* recruit = view->nowModel.get();
  ASSERT_NE(recruit, nullptr);
  EXPECT_EQ(recruit->transform()->parent(), view->modelRoot.get());
  // Searches within the name instead of comparing it whole, so an instance name that adds
  // something to the prefab's name still matches.
  EXPECT_NE(recruit->name().find(Struct_Skin::Row(0)->prefab_name), std::string::npos);
  for (eng::Transform* t : recruit->GetComponentsInChildren<eng::Transform>(true))
    EXPECT_EQ(t->gameObject()->layer(), GameLayer::PlayerModel) << t->gameObject()->name();
  const glm::quat before = view->modelRoot->localRotation();
  engine.RunSeconds(0.5f);
  EXPECT_NE(view->modelRoot->localRotation(), before) << "the turntable turns";

  // Home picks its model while opening, so a new skin id shows after the next Open.
  profile.my_GameData.NowSkinId = 1;
  ASSERT_NE(Open(1), nullptr);
  eng::GameObject* ranger = view->nowModel.get();
  ASSERT_NE(ranger, nullptr);
  EXPECT_NE(ranger, recruit);
  EXPECT_FALSE(recruit->activeSelf());
  EXPECT_TRUE(ranger->activeSelf());

  profile.my_GameData.NowSkinId = 0;
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(view->nowModel.get(), recruit) << "the cached model comes back";
  EXPECT_FALSE(ranger->activeSelf());
  // Both models stay under the turntable, the unused one switched off. A third child would mean
  // that going back to skin 0 had built its model again.
  EXPECT_EQ(view->modelRoot->childCount(), 2);
}

TEST_F(HomeViewTest, TheGiftBoxOpensItsLidAndTheButtonWaitsForIt) {
  ASSERT_NE(Open(1), nullptr);
  eng::Transform& left = *view->leftDoor;
  eng::Transform& right = *view->rightDoor;
  view->ShowCoinGift();
  // Checked before any frame runs: showing the gift must put the lid in its closed position and
  // lock the button at once.
  EXPECT_EQ(left.localPosition(), glm::vec3(0, 0, -0.16f));
  EXPECT_FALSE(view->coinGiftBtn->interactable);
  // The extra 0.05 seconds is a margin past the delay, so the lid has reached its end and the
  // button is released. The halves slide to 0.45 and -0.45 on x while the left one keeps its z.
  engine.RunSeconds(view->giftDelay + 0.05f);
  EXPECT_NEAR(left.localPosition().x, 0.45f, 1e-4f);
  EXPECT_NEAR(right.localPosition().x, -0.45f, 1e-4f);
  EXPECT_FLOAT_EQ(left.localPosition().z, -0.16f);
  EXPECT_TRUE(view->coinGiftBtn->interactable);
}

TEST_F(HomeViewTest, TheDiamondCounterShowsWhatTheShopSaysOrElseTheProfile) {
  // The widget is built by hand, without home, with its label under the background. Both fields
  // are wired before the first notification arrives.
  eng::GameObject* widget = eng::GameObject::Create("DiamondCount", stage.main->transform());
  eng::GameObject* bg = eng::GameObject::Create("Bg", widget->transform());
  eng::GameObject* label = eng::GameObject::Create("Text", bg->transform());
  label->AddComponent<eng::RectTransform>();
  auto* text = label->AddComponent<eng::Text>();
  auto* count = widget->AddComponent<DiamondCount>();
  count->text_DiamondCount = text;
  count->text_bg = bg;
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.PostNotificationWithArgs(Notifications::RefreshShopDiamond, std::int32_t{77});
  EXPECT_EQ(text->text(), "77");
  // Larger than 32 bits can hold: cut down to 32 bits, it would show as 705032704. The counter
  // therefore has to accept both integer types and keep the full width.
  bus.PostNotificationWithArgs(Notifications::RefreshShopDiamond, std::uint64_t{5000000000});
  EXPECT_EQ(text->text(), "5000000000") << "any whole count";
  PlayerData::Instance().SetPropCount(PropType::Diamond, "1234");
  bus.PostNotification(Notifications::RefreshShopDiamond);
  EXPECT_EQ(text->text(), "1234") << "the end shop says nothing: the profile's count";
  // The background is already off when HideUI is called, so hiding must cope with that. ShowUI
  // then has to turn the background on again, or the label beneath it would stay hidden.
  bg->SetActive(false);
  count->HideUI();
  EXPECT_FALSE(bg->activeSelf());
  count->ShowUI();
  EXPECT_TRUE(text->gameObject()->activeInHierarchy());
}

TEST_F(HomeViewTest, AMissingSkinModelIsLoggedAndLeavesNoModel) {
  ASSERT_NE(Open(1), nullptr);
  eng::GameObject* recruit = view->nowModel.get();
  ASSERT_NE(recruit, nullptr);
  // Renames the prefab in the loaded table row, so opening home with skin 1 looks for a model that
  // does not exist.
  Struct_Skin::DatasList[1]->prefab_name = "Player_Nobody";
  PlayerData::Instance().my_GameData.NowSkinId = 1;
  eng::LogCapture log;
  ASSERT_NE(Open(1), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "没有找到预制体Prefabs/PlayerShow/Player_Nobody"));
  EXPECT_EQ(view->nowModel.get(), nullptr);
  EXPECT_FALSE(recruit->activeSelf()) << "the old model does not stand in";
}

TEST_F(HomeViewTest, OpeningDrawsOneOfTheFourHomeTunesOrKeepsWhatPlays) {
  auto* audio = stage.boot->AddComponent<AudioMgr>();
  ASSERT_FALSE(audio->StartCoroutine(audio->LoadAllSounds()).running());
  ASSERT_NE(audio->GetClip("Main_Bgm_1"), nullptr);
  // A fixed seed makes the thirty draws the same on each run, so the checks on four tunes and on
  // kept music do not depend on luck.
  eng::Random::InitState(11);
  std::set<std::string> heard;
  int kept = 0;
  for (int visit = 0; visit < 30; ++visit) {
    const std::string before = audio->m_BgmAudio->clipName();
    ASSERT_NE(Open(1), nullptr);
    const std::string now = audio->m_BgmAudio->clipName();
    heard.insert(now);
    // The first visit is left out because no home tune had been chosen before it.
    if (visit > 0 && now == before) ++kept;
  }
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // name begins with the prefix.
  for (const std::string& tune : heard) EXPECT_EQ(tune.rfind("Main_Bgm_", 0), 0u) << tune;
  EXPECT_EQ(heard.size(), 4u) << "every home tune comes up";
  EXPECT_GT(kept, 0) << "one draw in five leaves the music as it is";
}

// The whole game, headless: boot leaves home open over the level with the
// game paused; the settings are reached through the menu and left with taps,
// and home comes back with the level's prize takings cleared.
TEST(HomeInTheGame, BootEndsOnHomePausedAndHomeReopensClearedAfterTheSettings) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 8, 0, "home-round-trip");
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  // The step says which stage of the round trip is awaited; since holds the frame at which the
  // awaited screen came on top, or -1 while it is not there.
  int step = 0, since = -1;
  bool pausedAtHome = false;
  // Starting at 1 makes the checks for zero fail if the run never reaches the last step.
  std::uint32_t goldAfter = 1, diamondAfter = 1;
  auto onTop = [](const char* form) { return MainFormLayer::Instance() && MainFormLayer::Instance()->IsTopForm(form); };
  test::SignInCloser signIn;
  runner.SetFrameHook([&](int frame) {
    // Sign-in shares the same scripted input, so the round trip waits until it is finished.
    if (signIn.Busy(script, frame)) return;
    // A screen counts as reached half a second after it came on top.
    const auto settled = [&](const char* form) {
      // The comma resets the count and then returns false, so a screen that loses the top must
      // wait its full time again. One that comes on top at frame 100 is settled from frame 130.
      if (!onTop(form)) return since = -1, false;
      if (since < 0) since = frame;
      return frame - since >= 30;
    };
    const auto next = [&] { ++step, since = -1; };
    // Looked up afresh each frame and allowed to be null, since the hook may run before the game,
    // its player or the status exists.
    PlayerController* soldier = GameMgr::Instance() ? GameMgr::Instance()->player.get() : nullptr;
    PlayerStatusInfo* status = soldier ? soldier->my_StatusInfo.get() : nullptr;
    switch (step) {
      case 0:
        if (settled(Forms::HomeView) && status) {
          pausedAtHome = GameMgr::Instance()->IsGamePause();
          // Non-zero takings are planted before leaving home, so zeros at the end can only come
          // from a clearing along the way.
          status->reward_Gold = 70;
          status->reward_Diamond = 3;
          // The step advances only when the tap is accepted; otherwise the same step is tried
          // again on the next frame.
          if (test::TapButton(script, Forms::HomeView, "Btn_Menu")) next();
        }
        break;
      case 1:
        // Home is still the same screen, but next() reset the count, so the opened menu also gets
        // half a second before its button is tapped.
        if (settled(Forms::HomeView) && test::TapButton(script, Forms::HomeView, "Menu/Btn_Setting")) next();
        break;
      case 2:
        if (settled(Forms::SettingView) && test::TapButton(script, Forms::SettingView, "Btn_Back")) next();
        break;
      case 3:
        if (settled(Forms::HomeView) && status) {
          goldAfter = status->reward_Gold;
          diamondAfter = status->reward_Diamond;
          next();
        }
        break;
      default:
        break;
    }
  });
  eng::LogCapture log;
  ASSERT_EQ(runner.Run(), 0);
  // Four means all four steps were completed; a lower number tells at which one the walk got
  // stuck.
  EXPECT_EQ(step, 4) << "the round trip stopped";
  EXPECT_TRUE(pausedAtHome);
  EXPECT_EQ(goldAfter, 0u);
  EXPECT_EQ(diamondAfter, 0u);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array({"HomeView"}));
  EXPECT_EQ(summary["forms"]["tips"], nlohmann::json::array());
  EXPECT_EQ(test::ErrorsBesideUntrackedEvents(log), 0);
}

}  // namespace
}  // namespace qb
