/*
 * Runs the whole game once per parameter, with a frame hook acting as the player. Each frame the
 * hook looks at the top form, taps onward once that form has stood long enough, and finally asks
 * the renderer for a screenshot. The counters it keeps between frames live in the test body, and
 * the run ends early as soon as the picture is on disk.
 */
#include "ScreenTaps.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/SignInCloser.h"

#include "game/core/app/GameRunner.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/screens/lottery/LotteryView.h"

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace qb {
namespace {

// Pictures of the sign-in and the wheel, drawn offscreen at 1280x720 as a
// player reaches them from a fresh profile, into the folder QB_PICTURES
// names (to be looked at; without it the test is skipped). The wheel is
// taken once a spin has stopped and its prize shows.
struct SignWheelPicture {
  const char* file;
  const char* lang;
  bool wheel;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; failures then show the file name instead of raw bytes.
void PrintTo(const SignWheelPicture& c, std::ostream* os) { *os << c.file; }

class SignWheelPictures : public ::testing::TestWithParam<SignWheelPicture> {};

TEST_P(SignWheelPictures, TheScreenIsDrawnWhenThePlayerReachesIt) {
  const char* folder = std::getenv("QB_PICTURES");
  if (!folder || !*folder) GTEST_SKIP() << "set QB_PICTURES to a folder for the pictures";
  const SignWheelPicture& c = GetParam();
  const std::filesystem::path file = std::filesystem::path(folder) / c.file;
  // A picture left by an earlier run would satisfy both the hook's stop condition and the final
  // check without anything new being drawn.
  std::filesystem::remove(file);
  ProgramOptions o = test::HeadlessRunOptions(60 * 40, 0, std::string("pictures-") + c.file);
  o.lang = c.lang;
  o.clock = "2024-03-05T09:00:00+08:00";
  o.windowWidth = 1280;
  o.windowHeight = 720;
  o.screenshot = (std::filesystem::path(folder) / "unused-last-frame.png").string();
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  test::SignInCloser signIn;
  int step = 0, since = -1, requested = -1;
  runner.SetFrameHook([&](int frame) {
    MainFormLayer* main = MainFormLayer::Instance();
    // True once the form has been on top for the given number of frames in a row; any other form
    // on top restarts the count. With 30, a form first seen at frame 100 passes at frame 130.
    const auto settled = [&](const char* form, int frames) {
      if (!main || !main->IsTopForm(form)) return since = -1, false;
      if (since < 0) since = frame;
      return frame - since >= frames;
    };
    if (requested >= 0) {
      if (std::filesystem::exists(file)) runner.Stop();
      return;
    }
    if (!c.wheel) {
      if (settled(Forms::SignView, 60)) {
        eng::Renderer::Current()->RequestScreenshot(file.string(), frame + 1);
        requested = frame;
      }
      return;
    }
    if (signIn.Busy(script, frame)) return;
    switch (step) {
      case 0:
        // A failed tap is tried again next frame. Clearing the count matters because the next step
        // waits on the same form, and its 20 frames would otherwise already have passed.
        if (settled(Forms::HomeView, 30) && test::TapButton(script, Forms::HomeView, "Btn_Menu")) ++step, since = -1;
        break;
      case 1:
        if (settled(Forms::HomeView, 20) && test::TapButton(script, Forms::HomeView, "Menu/Btn_Lottery"))
          ++step, since = -1;
        break;
      case 2:
        if (settled(Forms::LotteryView, 30) && test::TapButton(script, Forms::LotteryView, "Panel/Btn_AD"))
          ++step, since = -1;
        break;
      default: {
        auto* view = dynamic_cast<LotteryView*>(main->TopForm());
        if (view && !view->isLottery && view->nowData && settled(Forms::LotteryView, 0)) {
          // The hook keeps returning early after this, so no further tap disturbs the 75 frames
          // before the capture.
          eng::Renderer::Current()->RequestScreenshot(file.string(), frame + 75);
          requested = frame;
        }
        break;
      }
    }
  });
  ASSERT_EQ(runner.Run(), 0);
  // Done before the existence check so that a run that missed its screen still clears its data
  // folder.
  std::filesystem::remove_all(o.dataDir);
  ASSERT_TRUE(std::filesystem::exists(file)) << "the screen was never reached";
  std::cout << "picture: " << file.string() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Screens, SignWheelPictures,
                         ::testing::Values(SignWheelPicture{"signwheel-sign-US.png", "US", false},
                                           SignWheelPicture{"signwheel-sign-CN2.png", "CN2", false},
                                           SignWheelPicture{"signwheel-wheel-US.png", "US", true},
                                           SignWheelPicture{"signwheel-wheel-CN2.png", "CN2", true}),
                         [](const ::testing::TestParamInfo<SignWheelPicture>& info) {
                           // GoogleTest allows only letters, digits and underscores here:
                           // "signwheel-sign-US.png" becomes "signwheel_sign_US".
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace qb
