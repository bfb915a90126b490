/*
 * Opens real SDL windows on drivers that show nothing and checks size, GL state, event flow,
 * shutdown and failure messages. Input travels from SDL's queue through PumpEvents to the attached
 * SdlInputSource, and BeginFrame then turns it into an InputState. The driver is chosen by
 * environment variables, so tests that need a certain one set it through ScopedEnv before opening
 * the window. SDL's video part must be down again after a close or a failed open.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {
namespace {

// Sets (or clears) an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the variable changes, since the pointer from getenv may not
    // stay valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  // Empty means the variable was not set at all, which differs from set to an empty string; the
  // destructor then unsets it.
  std::optional<std::string> old_;
};

// False when the variable is unset, so a test relying on it skips instead of opening a visible
// window.
bool HeadlessDriver() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

// Puts the event in SDL's queue only; it reaches the input source at the next PumpEvents.
void PushKey(SDL_EventType type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

TEST(WindowTest, OpensPumpsAndCloses) {
  if (!HeadlessDriver()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen or dummy";
  std::string error;
  auto window = Window::Open({.title = "test", .width = 320, .height = 240}, &error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_NE(window->sdlWindow(), nullptr);
  EXPECT_EQ(window->size(), glm::ivec2(320, 240));
  EXPECT_GT(window->drawableSize().x, 0);
  // Only the offscreen driver is required to give a GL context; under dummy the window may open
  // without one.
  if (std::string(std::getenv("SDL_VIDEODRIVER")) == "offscreen") {
    EXPECT_TRUE(window->hasGL()) << window->glProblem();
  }
  // When GL was asked for, there is a reason exactly when there is no context.
  EXPECT_EQ(window->hasGL(), window->glProblem().empty());

  SdlInputSource input;
  InputState state;
  window->AttachInput(&input);
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  window->PumpEvents();
  // PumpEvents only collects; the key shows in the state once BeginFrame has run.
  input.BeginFrame(state, 1.0f / 60.0f);
  EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));

  SDL_SetWindowSize(window->sdlWindow(), 400, 300);
  window->PumpEvents();
  EXPECT_EQ(window->size(), glm::ivec2(400, 300));

  // A click at the top-left point lands at the top of the new size.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.windowID = SDL_GetWindowID(window->sdlWindow());
  SDL_PushEvent(&click);
  window->PumpEvents();
  input.BeginFrame(state, 1.0f / 60.0f);
  ASSERT_EQ(state.touchCount(), 1);
  // SDL counts y down from the top and touches count up from the bottom, so y 0 becomes height
  // minus one: 299 for a drawable 300 high.
  EXPECT_FLOAT_EQ(state.GetTouch(0).position.y, static_cast<float>(window->drawableSize().y - 1));

  EXPECT_FALSE(window->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window->PumpEvents();
  EXPECT_TRUE(window->quitRequested());
  EXPECT_TRUE(input.quitRequested());

  // Destroying the window has to shut SDL's video part down, so that the next test can start it
  // with another driver.
  window.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(WindowTest, WithoutGLTheWindowStillOpensAndSaysWhy) {
  ScopedEnv dummy("SDL_VIDEODRIVER", "dummy");
  LogCapture log;
  auto window = Window::Open({.width = 64, .height = 48});
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->hasGL());
  EXPECT_FALSE(window->glProblem().empty());
  EXPECT_FALSE(window->SetSwapInterval(1));
  EXPECT_EQ(window->drawableSize(), glm::ivec2(64, 48));
  // The missing context costs one warning and not an error, because the window is still usable for
  // input and size.
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, window->glProblem() + "; the window draws nothing"));
}

TEST(WindowTest, WindowWithoutGLAskedForHasNoProblem) {
  ScopedEnv dummy("SDL_VIDEODRIVER", "dummy");
  LogCapture log;
  // Without a request for GL its absence is expected, so neither a reason nor a log line appears.
  auto window = Window::Open({.width = 64, .height = 48, .openGL = false});
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->hasGL());
  EXPECT_TRUE(window->glProblem().empty());
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(WindowTest, FailuresAreOneClearLine) {
  struct Case {
    const char* driver;
    int width, height;
    std::string starts;
  };
  // The first case fails on the driver; the second names a working driver, so only the zero width
  // can be refused.
  const Case cases[] = {
      {"no-such-driver", 320, 240, "no display available (set DISPLAY or use --headless): "},
      {"dummy", 0, 240, "window size 0x240 is not a size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
    LogCapture log;
    std::string error;
    auto window = Window::Open({.width = c.width, .height = c.height}, &error);
    EXPECT_EQ(window, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(error.rfind(c.starts, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, error));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// SDL falls back to its invisible drivers when there is no display; the
// player must hear about it rather than get a window no one can see.
TEST(WindowTest, NoDisplayIsReportedEvenWhenSdlFallsBackToAnInvisibleDriver) {
  // All three are cleared so that SDL picks a driver itself and finds neither an X11 nor a Wayland
  // display.
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  ScopedEnv x11("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  std::string error;
  LogCapture log;
  auto window = Window::Open({.width = 64, .height = 48}, &error);
  if (window) GTEST_SKIP() << "this machine has a display driver that needs no DISPLAY";
  EXPECT_EQ(error, "no display available (set DISPLAY or use --headless)");
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
}  // namespace eng
