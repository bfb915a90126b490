/*
 * Drives the settings screen by scripted taps and compares what it shows with the settings object,
 * the systems a setting acts on and the values a second settings object reads back from the same
 * folder. The fixture opens the settings before it pushes the screen, so its tests begin with the
 * screen up. Two tests stand apart from the fixture: one writes settings to disk and runs the
 * whole game on them, the other draws the screen off screen and reads the pixels back.
 */
#include "ScreenTestSupport.h"
#include "ScreenTaps.h"

#include "game/bridge/HostDelivery.h"
#include "game/bridge/VelkPlugin_Vostrel.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/Settings.h"
#include "game/core/services/AudioMgr.h"
#include "game/screens/home/SettingView.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/SignInCloser.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace qb {
namespace {

// The shipped settings screen working on settings kept in the test's data
// folder, with the game's sound sources to hear a change at once.
class SettingViewTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // HomeView is registered but not pushed: the back button has to be able to bring it up.
    stage.main->RegisterForm(Forms::HomeView, "GUI_US/HomeView");
    stage.main->RegisterForm(Forms::SettingView, "GUI_US/SettingView");
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    audio = stage.boot->AddComponent<AudioMgr>();
    settings.Open(dataFolder.string());
    // Open must have made this object the current one, or the checks on `settings` could look at a
    // different object from the one the screen changes.
    ASSERT_EQ(Settings::Current(), &settings);
    view = dynamic_cast<SettingView*>(stage.main->PushForm(Forms::SettingView, true, {}));
    ASSERT_NE(view, nullptr);
    engine.RunFrame();
  }

  // Stops at the first tap that is refused and returns false. Each tap gets four frames to play
  // out before the next is scripted, so eleven taps take 44 frames and count as eleven clicks.
  bool Tap(const std::string& path, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // Where the button is now: a screen just opened has not been laid out yet.
    eng::Canvas::ForceUpdateCanvases();
    if (!test::TapButton(finger.script, Forms::SettingView, path)) return false;
      engine.RunFrames(4);
    }
    return true;
  }
  // What a fresh start would read.
  static void Reopened(const std::filesystem::path& folder, Settings& out) { out.Open(folder.string()); }

  // Built from the base fixture's engine, which exists by then because base classes are
  // constructed before members.
  test::ScreenInput finger{engine};
  AudioMgr* audio = nullptr;
  Settings settings;
  SettingView* view = nullptr;
};

TEST_F(SettingViewTest, VolumesStepInTenthsApplyAtOnceAndAreThereAfterARestart) {
  EXPECT_EQ(view->musicValue->text(), "100%");
  // Three steps of a tenth take the music from 1.0 to 0.7.
  ASSERT_TRUE(Tap("Panel/Rows/Music/Down", 3));
  EXPECT_FLOAT_EQ(settings.musicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(audio->m_BgmAudio->volume(), 0.7f) << "the music is quieter now, not at the next start";
  EXPECT_EQ(view->musicValue->text(), "70%");
  EXPECT_FLOAT_EQ(view->musicBar->fillAmount(), 0.7f);
  EXPECT_FLOAT_EQ(audio->m_SoundAudio->volume(), 1.0f) << "the effects keep theirs";

  ASSERT_TRUE(Tap("Panel/Rows/Sound/Up"));
  EXPECT_FLOAT_EQ(settings.effectsVolume(), 1.0f) << "full stays full";
  // Ten steps bring 1.0 down to 0; the eleventh shows that the volume stops there.
  ASSERT_TRUE(Tap("Panel/Rows/Sound/Down", 11));
  EXPECT_FLOAT_EQ(settings.effectsVolume(), 0.0f);
  EXPECT_EQ(view->soundValue->text(), "0%");
  EXPECT_FLOAT_EQ(audio->m_SoundAudio->volume(), 0.0f);
  EXPECT_FLOAT_EQ(audio->m_LoopAudio->volume(), 0.0f);
  // Leaves the effects at 0.2, away from both ends, so the value read back below can't be mistaken
  // for a limit or a default.
  ASSERT_TRUE(Tap("Panel/Rows/Sound/Up", 2));

  // `settings` is still alive and the test calls no Save, so the values found here must have been
  // written by the taps themselves.
  Settings again;
  Reopened(dataFolder, again);
  EXPECT_FLOAT_EQ(again.musicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(again.effectsVolume(), 0.2f);
}

TEST_F(SettingViewTest, VibrationOffSilencesTheBridgeUntilSwitchedOn) {
  // Ownership goes to InstallHost; `host` is only a borrowed pointer for counting calls. The cast
  // holds because the object passed in is a ScriptedHost.
  auto* host = static_cast<eng::ScriptedHost*>(InstallHost(engine, std::make_unique<eng::ScriptedHost>()));
  auto* plugin = eng::GameObject::Create("AppRoot")->AddComponent<VelkPlugin_Vostrel>();
  EXPECT_EQ(view->vibrationValue->text(), "ON");
  ASSERT_TRUE(Tap("Panel/Rows/Vibration/Toggle"));
  EXPECT_EQ(view->vibrationValue->text(), "OFF");
  plugin->DoVibrate();
  // The count runs on through the whole test: still 0 after the muted call, then 1 after the one
  // made with vibration back on.
  EXPECT_EQ(host->CallCount("AndroidCall_DoVibrate"), 0);
  ASSERT_TRUE(Tap("Panel/Rows/Vibration/Toggle"));
  plugin->DoVibrate();
  EXPECT_EQ(host->CallCount("AndroidCall_DoVibrate"), 1);
  // A third toggle ends on OFF, which differs from the starting ON, so the reopened value proves
  // that the change was stored.
  ASSERT_TRUE(Tap("Panel/Rows/Vibration/Toggle"));
  Settings again;
  Reopened(dataFolder, again);
  EXPECT_FALSE(again.vibration());
}

TEST_F(SettingViewTest, FrameCapStepsRoundAndFullscreenKeepsWhatTheWindowTook) {
  // The order of the taps from the starting 60, including the wrap from 144 back to 30; five taps
  // come round to 60 again.
  const std::vector<std::string> caps = {"90 FPS", "120 FPS", "144 FPS", "30 FPS", "60 FPS"};
  EXPECT_EQ(view->frameCapValue->text(), "60 FPS");
  for (const std::string& cap : caps) {
    ASSERT_TRUE(Tap("Panel/Rows/FrameCap/Toggle"));
    EXPECT_EQ(view->frameCapValue->text(), cap);
  }
  // A sixth tap leaves 90, so the reopened settings can't pass by merely holding the starting
  // value.
  ASSERT_TRUE(Tap("Panel/Rows/FrameCap/Toggle"));
  EXPECT_EQ(settings.frameCap(), 90);

  std::vector<bool> asked;
  bool windowAgrees = false;
  // Stands in for the window: it records what was asked for and answers whether the window took
  // it.
  settings.fullscreenSwitch = [&](bool on) {
    asked.push_back(on);
    return windowAgrees;
  };
  ASSERT_TRUE(Tap("Panel/Rows/Fullscreen/Toggle"));
  EXPECT_FALSE(settings.fullscreen()) << "a refused switch is not kept";
  EXPECT_EQ(view->fullscreenValue->text(), "OFF");
  windowAgrees = true;
  ASSERT_TRUE(Tap("Panel/Rows/Fullscreen/Toggle"));
  EXPECT_TRUE(settings.fullscreen());
  EXPECT_EQ(view->fullscreenValue->text(), "ON");
  // Both taps ask for true. Had the refused switch been kept, the second tap would have asked for
  // false.
  EXPECT_EQ(asked, (std::vector<bool>{true, true}));

  Settings again;
  Reopened(dataFolder, again);
  EXPECT_EQ(again.frameCap(), 90);
  EXPECT_TRUE(again.fullscreen());
}

TEST_F(SettingViewTest, TheLanguageWaitsForTheNextStartAndSaysSo) {
  EXPECT_EQ(view->languageValue->text(), "English");
  EXPECT_FALSE(view->languageNote->activeSelf());
  ASSERT_TRUE(Tap("Panel/Rows/Language/Toggle"));
  EXPECT_EQ(settings.language(), "CN2");
  EXPECT_EQ(view->languageValue->text(), "中文");
  EXPECT_TRUE(view->languageNote->activeInHierarchy());
  EXPECT_EQ(view->languageNoteText->text(), "Takes effect at the next start");
  EXPECT_EQ(LocalizationMgr::Instance().language, Language::US) << "this run stays in its language";
  // The second tap comes back to the language this run uses, so there is nothing left to wait for
  // and the note goes.
  ASSERT_TRUE(Tap("Panel/Rows/Language/Toggle"));
  EXPECT_EQ(settings.language(), "US");
  EXPECT_FALSE(view->languageNote->activeSelf());
}

TEST_F(SettingViewTest, BackReturnsHomeAlone) {
  ASSERT_TRUE(Tap("Btn_Back"));
  EXPECT_EQ(stage.main->FormNames(), std::vector<std::string>{Forms::HomeView});
}

// The whole program started again on a data folder whose settings a player
// changed: it comes up in the chosen language with the chosen volumes.
TEST(SettingsRestart, TheNextStartRunsWithWhatThePlayerChose) {
  ProgramOptions o = test::HeadlessRunOptions(240, 0, "settings-restart");
  {
    std::filesystem::create_directories(o.dataDir);
    // `chosen` ends with this block, before the game starts, so the run has to get its values from
    // the saved file.
    Settings chosen;
    chosen.Open(o.dataDir);
    chosen.set_language("CN2");
    chosen.set_musicVolume(0.4f);
    chosen.set_effectsVolume(0.3f);
    ASSERT_TRUE(chosen.Save());
  }
  // Capturing starts before the runner is made, so errors from its construction and start-up are
  // counted as well.
  eng::LogCapture log;
  GameRunner runner(o);
  ASSERT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.options().lang, "CN2");
  EXPECT_EQ(LocalizationMgr::Instance().language, Language::CN2);
  ASSERT_NE(AudioMgr::Instance(), nullptr);
  EXPECT_FLOAT_EQ(AudioMgr::Instance()->m_BgmAudio->volume(), 0.4f);
  EXPECT_FLOAT_EQ(AudioMgr::Instance()->m_SoundAudio->volume(), 0.3f);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  // Home, under the day's sign-in of a fresh profile.
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array({"HomeView", "SignView"}));
  // The layer is checked for null first, so a run that ended without one fails the assertion below
  // instead of crashing.
  Form* home = MainFormLayer::Instance() ? MainFormLayer::Instance()->GetForm(Forms::HomeView) : nullptr;
  ASSERT_NE(home, nullptr);
  eng::Transform* start = home->transform()->Find("Btn_Start/Label");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->gameObject()->GetComponent<eng::Text>()->text(), "开始") << "home speaks Chinese";
  EXPECT_EQ(test::ErrorsBesideUntrackedEvents(log), 0);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(o.dataDir) / PlayerData::SaveFileName("CN2")))
      << "the Chinese save file";
  std::filesystem::remove_all(o.dataDir);
}

// The settings screen as the player sees it, drawn through the GL renderer
// into an offscreen window in front of the boot scene's kind of UI camera
// (skipped where no GL context can be made). QB_KEEP_SHOTS=<folder> keeps
// the picture.
TEST(SettingViewPicture, TheMusicBarShowsTheVolumeAndTheLanguageNoteShows) {
  // The final 0 leaves a video driver already set in the environment alone. It has to be set
  // before the context is created.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::EngineOptions options;
  options.screenWidth = 1280;
  options.screenHeight = 720;
  // With no fixture here, the test installs the renderer, UI system, components and language
  // itself before the stage is built.
  eng::Engine engine(options);
  std::string problem;
  auto backend = eng::GlBackend::CreateOffscreen(1280, 720, &problem);
  if (!backend) GTEST_SKIP() << "no GL context: " << problem;
  eng::Renderer* renderer = eng::Renderer::Install(engine, std::move(backend));
  eng::UiSystem::Install(engine);
  RegisterAllComponents();
  LocalizationMgr::Instance().language = Language::US;
  LocalizationMgr::Instance().SetUp();
  test::FormStage stage;
  stage.Build(std::string(QB_SOURCE_DIR) + "/assets");
  stage.DrawWithUiCamera();
  stage.main->RegisterForm(Forms::SettingView, "GUI_US/SettingView");
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::string folder = ::testing::TempDir() + "/qb-setting-picture-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  Settings settings;
  settings.Open(folder);
  // Both values are set before the screen is pushed: half volume gives the bar a filled and an
  // empty part, and CN2 differs from the running US, so the note shows.
  settings.set_musicVolume(0.5f);
  settings.set_language("CN2");
  ASSERT_NE(stage.main->PushForm(Forms::SettingView, true, {}), nullptr);
  engine.RunFrames(3);

  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(renderer->backend().ReadPixels(pixels, width, height));
  ASSERT_EQ(width, 1280);
  if (const char* keep = std::getenv("QB_KEEP_SHOTS")) {
    // The picture is asked for on the coming frame, and one more frame is run to draw it. The
    // checks below use the pixels already read.
    renderer->RequestScreenshot(std::string(keep) + "/settings.png", engine.frameCount() + 1);
    engine.RunFrames(1);
  }
  // Rows are stored from the top and callers count from the bottom, four bytes to a pixel. With
  // height 720, 555 from the bottom is row 164, so x 700 starts at byte (164 * 1280 + 700) * 4 =
  // 842480.
  auto at = [&](int x, int yFromBottom) {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4];
    return glm::ivec3(p[0], p[1], p[2]);
  };
  // The music row's bar: 222 units wide around x 750, at 555 from the bottom.
  const glm::ivec3 filled = at(700, 555);
  // The bar spans x 639 to 861, so at half volume the fill ends near 750: 700 lies in the filled
  // part and 830 beyond it.
  const glm::ivec3 empty = at(830, 555);
  EXPECT_GT(filled.g, filled.r + 40) << "the filled half is green";
  EXPECT_LT(empty.g, 80) << "the rest is the dark track";
  // The note under the language row, yellow on the dark panel.
  int yellow = 0;
  // Rows 38 to 57 from the bottom, written as distances below the screen's middle at 360. With 300
  // columns that makes 6000 pixels to search.
  for (int y = 360 - 322; y < 360 - 302; ++y)
    for (int x = 600; x < 900; ++x) {
      const glm::ivec3 p = at(x, y);
      yellow += p.r > 180 && p.g > 150 && p.b < 140 ? 1 : 0;
    }
  // Text covers only part of the area, so a little over 100 yellow pixels is enough and exact
  // letter shapes don't matter.
  EXPECT_GT(yellow, 100) << "no note where the language waits for the next start";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qb
