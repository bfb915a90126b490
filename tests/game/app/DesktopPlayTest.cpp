#include "game/core/app/DesktopPlay.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"
#include "game/core/app/Settings.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/player/PlayerAttackStats.h"
#include "game/player/UIAim.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"

#include "tests/support/AimFinger.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ScreenTaps.h"

#include <SDL.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qb {
namespace {

// A run in a desktop window (SDL's offscreen driver draws it with no
// display), stepped exactly so it plays as a headless run would.
ProgramOptions WindowedRun(int frames, int level, const std::string& name) {
  ProgramOptions o = test::HeadlessRunOptions(frames, level, name);
  o.headless = false;
  o.frameStep = 1.0 / 60.0;
  o.windowWidth = 1280;
  o.windowHeight = 720;
  o.host = "scripted:success";
  o.trackUrl = "";
  return o;
}

// What the system puts in the event queue when a person uses the window.
class Desk {
 public:
  explicit Desk(SDL_Window* window) : window_(window), id_(SDL_GetWindowID(window)) {}

  // `pixel` is a point of the picture, from its bottom-left (as the game
  // reads the screen); the mouse event is in window points from the top.
  void MoveMouse(glm::vec2 pixel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id_;
    ToWindow(pixel, e.motion.x, e.motion.y);
    SDL_PushEvent(&e);
  }
  void Button(bool down, glm::vec2 pixel) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id_;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    ToWindow(pixel, e.button.x, e.button.y);
    SDL_PushEvent(&e);
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = id_;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
  }
  void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id_;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
  }
  void Close() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }

 private:
  void ToWindow(glm::vec2 pixel, Sint32& x, Sint32& y) const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw <= 0 || dh <= 0) dw = w, dh = h;
    const eng::PixelRect picture = eng::Letterbox({dw, dh}, aspect);
    const float sx = static_cast<float>(w) / static_cast<float>(dw), sy = static_cast<float>(h) / static_cast<float>(dh);
    x = static_cast<Sint32>((pixel.x + static_cast<float>(picture.origin.x)) * sx + 0.5f);
    y = static_cast<Sint32>((static_cast<float>(dh - picture.origin.y) - 1.0f - pixel.y) * sy + 0.5f);
  }

 public:
  float aspect = 1280.0f / 720.0f;

 private:
  SDL_Window* window_;
  Uint32 id_;
};

// The sound device as the game drives it: only whether all of it is held.
class HeldSound final : public eng::AudioBackend {
 public:
  explicit HeldSound(std::vector<bool>& held) : held_(held) {}
  const char* name() const override { return "held"; }
  void Start(int, const std::shared_ptr<eng::AudioClip>&, float, bool) override {}
  void Stop(int) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
  void SetAllPaused(bool paused) override { held_.push_back(paused); }

 private:
  std::vector<bool>& held_;
};

// A person with a mouse at the fight stops: moves the pointer onto the head
// it is after (the crosshair follows the pointer), presses and lets go once
// the crosshair is there and the last burst is over, which fires a burst.
class MouseHand {
 public:
  explicit MouseHand(Desk& desk) : desk_(desk) {}

  int releases() const { return releases_; }

  void Step(int frame) {
    GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
    PlayerController* player = game ? game->player.get() : nullptr;
    PlayerAttack* attack = player ? player->my_Attack.get() : nullptr;
    PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
    UIAim* aim = eng::FindObjectOfType<UIAim>();
    if (!weapon || !aim || !attack->checkEnemy || !player->playerCamera) return;
    std::optional<glm::vec3> head = test::FirstLivingEnemyHead();
    if (!head) return;
    const glm::vec3 onScreen = player->playerCamera->WorldToScreenPoint(*head);
    if (onScreen.z <= 0.0f || frame < ready_) return;
    ready_ = frame + 2;
    const glm::vec2 target(onScreen.x, onScreen.y);
    const glm::vec3 cross = aim->AimScreenPoint();
    if (down_) {
      if (weapon->shootCount > 0 || weapon->changeMgz) return;
      desk_.Button(false, target);
      down_ = false;
      ++releases_;
      return;
    }
    if (glm::length(target - glm::vec2(cross.x, cross.y)) > 3.0f) {
      desk_.MoveMouse(target);
      return;
    }
    desk_.Button(true, target);
    down_ = true;
  }

 private:
  Desk& desk_;
  bool down_ = false;
  int ready_ = 0;
  int releases_ = 0;
};

// Level 1's first stop won with the mouse in a window: the pointer shows on
// the loading screen and hides behind the crosshair in the fight; the window
// losing focus holds the game's clocks (frames still run, so the window
// still answers) and getting it back lets them go on from where they were.
TEST(DesktopPlay, AMouseWinsAFightStopAndAFocusLossHoldsTheGameClock) {
  ProgramOptions o = WindowedRun(60 * 90, 1, "desk-fight");
  GameRunner runner(o);
  std::optional<Desk> desk;
  std::optional<MouseHand> hand;
  bool cursorShownOnAScreen = false, cursorHiddenInFight = false, cursorShownInFight = false;
  int lostAt = -1, gainedAt = -1, heldFrames = 0, movedWhileHeld = 0;
  double timeAtLoss = 0, realAtLoss = 0, unscaledAtLoss = 0, unscaledAtGain = 0, timeAfterGain = 0, timeAtGain = 0;
  bool wasFight = false;
  int capOffScreens = 0, capInFight = 0;
  bool closed = false;
  std::vector<bool> soundHeld;
  std::size_t soundCallsAtLoss = 0, soundCallsAtGain = 0;
  runner.SetFrameHook([&](int frame) {
    eng::Window* window = runner.window();
    if (!window) return;
    if (!desk) {
      desk.emplace(window->sdlWindow());
      hand.emplace(*desk);
      eng::AudioSystem::Get().Install(std::make_unique<HeldSound>(soundHeld));
    }
    // The pointer follows what was on screen when the frame's input was read.
    const bool fight = DesktopPlay::InFight() && wasFight;
    wasFight = DesktopPlay::InFight();
    eng::Renderer* renderer = eng::Renderer::Current();
    if (fight) {
      (window->cursorVisible() ? cursorShownInFight : cursorHiddenInFight) = true;
      if (renderer && renderer->targetFrameRate() == 30) ++capInFight;
    } else {
      if (window->cursorVisible()) cursorShownOnAScreen = true;
      if (renderer && renderer->targetFrameRate() == 30) ++capOffScreens;
    }
    // In the middle of the first fight the player switches to another window.
    if (lostAt < 0 && fight && eng::Time::time() > 0 && test::FirstLivingEnemyHead() && frame > 60) {
      PlayerAttack* attack = GameMgr::Instance()->player->my_Attack.get();
      if (attack && attack->checkEnemy) {
        desk->Focus(false);
        lostAt = frame;
        return;
      }
    }
    if (lostAt > 0 && gainedAt < 0) {
      if (frame == lostAt + 1) {
        soundCallsAtLoss = soundHeld.size();
        timeAtLoss = eng::Time::time();
        unscaledAtLoss = eng::Time::unscaledTime();
        realAtLoss = eng::Time::realtimeSinceStartup();
      } else if (frame > lostAt + 1) {
        ++heldFrames;
        if (eng::Time::time() != timeAtLoss || eng::Time::realtimeSinceStartup() != realAtLoss) ++movedWhileHeld;
      }
      if (frame == lostAt + 61) {
        EXPECT_TRUE(runner.desktop()->paused());
        desk->Focus(true);
        gainedAt = frame;
        soundCallsAtGain = soundHeld.size();
        unscaledAtGain = eng::Time::unscaledTime();
        timeAtGain = eng::Time::unscaledTime();
      }
      return;
    }
    if (gainedAt > 0 && frame == gainedAt + 30) timeAfterGain = eng::Time::unscaledTime();
    hand->Step(frame);
    // Once the first stop is cleared the player closes the window.
    if (!closed && FightStats::Get().stopsCleared > 0) {
      desk->Close();
      closed = true;
    }
  });
  // The frame cap of the settings file, lower than the game's own 60.
  {
    std::filesystem::create_directories(o.dataDir);
    Settings settings;
    settings.Open(o.dataDir);
    settings.set_frameCap(30);
    ASSERT_TRUE(settings.Save());
  }
  eng::LogCapture log;
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  std::filesystem::remove_all(o.dataDir);

  EXPECT_TRUE(closed) << "the first stop was not cleared";
  EXPECT_GE(summary["fight"]["stopsCleared"].get<int>(), 1);
  EXPECT_GT(summary["fight"]["kills"].get<int>(), 0);
  EXPECT_GT(hand->releases(), 0);
  EXPECT_TRUE(cursorShownOnAScreen);
  EXPECT_TRUE(cursorHiddenInFight);
  EXPECT_FALSE(cursorShownInFight) << "the pointer showed over the crosshair";
  EXPECT_GT(capOffScreens, 0);
  EXPECT_GT(capInFight, 0);

  ASSERT_GT(lostAt, 0) << "the fight never started";
  EXPECT_GE(heldFrames, 59);
  EXPECT_EQ(movedWhileHeld, 0) << "game time or real time moved while the window was in the background";
  EXPECT_EQ(unscaledAtGain, unscaledAtLoss);
  // The sound stops with the focus and comes back with it.
  ASSERT_GE(soundCallsAtLoss, 1u);
  EXPECT_TRUE(soundHeld[soundCallsAtLoss - 1]);
  EXPECT_EQ(soundCallsAtGain, soundCallsAtLoss) << "nothing let the sound go while the window was away";
  ASSERT_GT(soundHeld.size(), soundCallsAtGain);
  EXPECT_FALSE(soundHeld[soundCallsAtGain]);
  EXPECT_NEAR(timeAfterGain - timeAtGain, 30.0 / 60.0, 2.0 / 60.0) << "the clock goes on once focus is back";
  for (const eng::LogLine& line : log.Lines())
    if (line.level == eng::LogLevel::Error) {
      EXPECT_NE(line.text.find("No Track Url"), std::string::npos) << line.text;
    }
}


// The desktop keys and a resized window, in a level: Esc does nothing on
// the loading screen, which has no way back, and on the game screen presses
// its back button, which leaves the level for home; F11 switches to
// fullscreen and Alt+Enter back, each kept in the settings; a window made
// square keeps the picture's shape with bars above and below, and the mouse
// reads the picture's own coordinates.
TEST(DesktopPlay, KeysPressBackAndSwitchFullscreenAndAResizedWindowIsLetterboxed) {
  ProgramOptions o = WindowedRun(60 * 40, 1, "desk-keys");
  GameRunner runner(o);
  std::optional<Desk> desk;
  enum class Step { Loading, LoadingEsc, Fullscreen, Windowed, Resize, Mouse, Fight, Done } step = Step::Loading;
  int at = 0;
  bool escOnLoadingKeptIt = false, fullscreenOn = false, savedOn = false, fullscreenOff = false;
  bool leftTheLevel = false, backFound = false;
  eng::PixelRect picture;
  glm::ivec2 screen{0};
  glm::vec3 mouse{0.0f};
  runner.SetFrameHook([&](int frame) {
    eng::Window* window = runner.window();
    if (!window) return;
    if (!desk) desk.emplace(window->sdlWindow());
    MainFormLayer* main = MainFormLayer::Instance();
    const bool loading = main && main->IsTopForm(Forms::LoadingView);
    switch (step) {
      case Step::Loading:
        if (loading) {
          desk->Key(SDLK_ESCAPE, true);
          desk->Key(SDLK_ESCAPE, false);
          step = Step::LoadingEsc;
          at = frame;
        }
        break;
      case Step::LoadingEsc:
        if (frame == at + 2) {
          escOnLoadingKeptIt = main && main->IsTopForm(Forms::LoadingView);
          desk->Key(SDLK_F11, true);
          desk->Key(SDLK_F11, false);
          step = Step::Fullscreen;
          at = frame;
        }
        break;
      case Step::Fullscreen:
        if (frame == at + 2) {
          fullscreenOn = window->fullscreen();
          Settings reread;
          reread.Open(o.dataDir);
          savedOn = reread.fullscreen();
          // Alt held down, then Enter.
          desk->Key(SDLK_LALT, true);
          step = Step::Windowed;
          at = frame;
        }
        break;
      case Step::Windowed:
        if (frame == at + 1) {
          desk->Key(SDLK_RETURN, true);
        } else if (frame == at + 2) {
          desk->Key(SDLK_RETURN, false);
          desk->Key(SDLK_LALT, false);
        } else if (frame == at + 4) {
          fullscreenOff = !window->fullscreen();
          SDL_SetWindowSize(window->sdlWindow(), 1000, 1000);
          step = Step::Resize;
          at = frame;
        }
        break;
      case Step::Resize:
        if (frame == at + 3) {
          picture = window->picture();
          screen = {eng::Screen::width(), eng::Screen::height()};
          // The middle of the window is the middle of the picture.
          desk->MoveMouse({500.0f, 281.0f});
          step = Step::Mouse;
          at = frame;
        }
        break;
      case Step::Mouse:
        if (frame == at + 2) {
          mouse = eng::InputState::Current().mousePosition();
          step = Step::Fight;
        }
        break;
      case Step::Fight:
        if (DesktopPlay::InFight()) {
          backFound = DesktopPlay::BackButton() != nullptr;
          desk->Key(SDLK_ESCAPE, true);
          desk->Key(SDLK_ESCAPE, false);
          step = Step::Done;
          at = frame;
        }
        break;
      case Step::Done:
        if (frame == at + 30) {
          leftTheLevel = main && !main->IsFormActive(Forms::GameView);
          desk->Close();
        }
        break;
    }
  });
  ASSERT_EQ(runner.Run(), 0);
  std::filesystem::remove_all(o.dataDir);

  ASSERT_EQ(step, Step::Done) << "the fight never started";
  EXPECT_TRUE(escOnLoadingKeptIt);
  EXPECT_TRUE(fullscreenOn);
  EXPECT_TRUE(savedOn) << "F11 is kept in the settings";
  EXPECT_TRUE(fullscreenOff);
  EXPECT_EQ(picture.size, glm::ivec2(1000, 563));
  EXPECT_EQ(picture.origin, glm::ivec2(0, 218));
  EXPECT_EQ(screen, picture.size) << "the game's screen is the picture";
  EXPECT_NEAR(mouse.x, 500.0f, 1.5f);
  EXPECT_NEAR(mouse.y, 281.0f, 1.5f);
  EXPECT_TRUE(backFound);
  EXPECT_TRUE(leftTheLevel) << "Esc in a fight presses the game screen's back button";
}

// The home screens with a mouse: the menu and the settings open on clicks,
// the settings' fullscreen toggle switches the window itself, and Esc on
// the settings screen presses its back button, which goes home.
TEST(DesktopPlay, AMouseOpensTheSettingsWhoseToggleSwitchesTheWindowAndEscGoesBack) {
  ProgramOptions o = WindowedRun(60 * 30, 0, "desk-home");
  GameRunner runner(o);
  std::optional<Desk> desk;
  // Each step: the screen it waits for and the object it clicks (an empty
  // path presses Esc instead).
  struct Click {
    const char* form;
    const char* path;
  };
  // A fresh profile's first home screen opens under the day's sign-in.
  const Click clicks[] = {{Forms::SignView, "Panel/Btn_Close"},
                          {Forms::HomeView, "Btn_Menu"},
                          {Forms::HomeView, "Menu/Btn_Setting"},
                          {Forms::SettingView, "Panel/Rows/Fullscreen/Toggle"},
                          {Forms::SettingView, ""}};
  std::size_t next = 0;
  int since = -1, upAt = -1;
  glm::vec2 upWhere{0.0f};
  bool fullscreenAfterToggle = false, homeAfterEsc = false, cursorShown = true;
  runner.SetFrameHook([&](int frame) {
    eng::Window* window = runner.window();
    if (!window) return;
    if (!desk) desk.emplace(window->sdlWindow());
    if (!window->cursorVisible()) cursorShown = false;
    if (frame == upAt) desk->Button(false, upWhere);
    MainFormLayer* main = MainFormLayer::Instance();
    if (next == std::size(clicks)) {
      if (since < 0) since = frame;
      if (frame == since + 10) {
        homeAfterEsc = main && main->IsTopForm(Forms::HomeView);
        desk->Close();
      }
      return;
    }
    const Click& c = clicks[next];
    if (!main || !main->IsTopForm(c.form) || frame <= upAt + 20) {
      since = -1;
      return;
    }
    if (since < 0) since = frame;
    if (frame - since < 20) return;
    if (next == 4) fullscreenAfterToggle = window->fullscreen();
    if (*c.path == '\0') {
      desk->Key(SDLK_ESCAPE, true);
      desk->Key(SDLK_ESCAPE, false);
    } else {
      eng::GameObject* object = test::OpenScreenObject(c.form, c.path);
      std::optional<glm::vec2> at = object ? test::ScreenCentreOf(*object) : std::nullopt;
      if (!at) return;
      desk->MoveMouse(*at);
      desk->Button(true, *at);
      upAt = frame + 2;
      upWhere = *at;
    }
    ++next;
    since = -1;
  });
  ASSERT_EQ(runner.Run(), 0);
  std::filesystem::remove_all(o.dataDir);

  ASSERT_EQ(next, std::size(clicks)) << "stalled before step " << next;
  EXPECT_TRUE(fullscreenAfterToggle) << "the settings' toggle switches the window";
  EXPECT_TRUE(homeAfterEsc) << "Esc presses the settings screen's back button";
  EXPECT_TRUE(cursorShown) << "the pointer shows on every screen";
}

}  // namespace
}  // namespace qb
