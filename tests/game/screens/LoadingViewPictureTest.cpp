#include "ScreenTestSupport.h"

#include "game/core/ui/FormComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/home/LoadingView.h"

#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace qb {
namespace {

struct Rgb {
  int r, g, b;
  int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The screens as the player sees them: drawn through the GL renderer into an
// offscreen window, on a canvas in front of an orthographic UI camera as in
// the boot scene (skipped where no GL context can be made).
class ScreenPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::EngineOptions options;
    options.screenWidth = 1280;
    options.screenHeight = 720;
    engine.emplace(options);
    std::string problem;
    auto backend = eng::GlBackend::CreateOffscreen(1280, 720, &problem);
    if (!backend) GTEST_SKIP() << "no GL context: " << problem;
    renderer = eng::Renderer::Install(*engine, std::move(backend));
    eng::UiSystem::Install(*engine);
    LocalizationMgr::Instance().language = Language::US;
    LocalizationMgr::Instance().SetUp();
    RegisterFormComponents();
    RegisterScreenComponents();
    stage.Build(std::string(QB_SOURCE_DIR) + "/assets");
    stage.DrawWithUiCamera();
    stage.main->RegisterForm(Forms::LoadingView, "GUI_US/LoadingView");
    stage.tips->RegisterForm(Forms::IAPLoadingView, "GUI_US/IAPLoadingView");
  }

  void Grab(const char* name) {
    ASSERT_TRUE(renderer->backend().ReadPixels(pixels, width, height));
    ASSERT_EQ(width, 1280);
    if (const char* keep = std::getenv("QB_KEEP_SHOTS")) {
      renderer->RequestScreenshot(std::string(keep) + "/" + name + ".png", engine->frameCount() + 1);
      engine->RunFrames(1);
    }
  }
  Rgb At(int x, int yFromBottom) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }

  std::optional<eng::Engine> engine;
  eng::Renderer* renderer = nullptr;
  test::FormStage stage;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(ScreenPicture, LoadingBarFillsOverItsTrackAndThePurchaseWaitCoversIt) {
  ASSERT_NE(stage.main->PushForm(Forms::LoadingView, false, {}), nullptr);
  engine->RunFrames(40);
  Grab("loading_view");
  // The bar sits 200 units below the centre; by now it is most of the way filled.
  const int barY = 360 - 200;
  const Rgb filled = At(640 - 300, barY);
  const Rgb track = At(640 + 350, barY);
  const Rgb above = At(640 - 300, barY + 60);
  EXPECT_GT(filled.DistanceTo(track), 60) << "fill and track look alike";
  EXPECT_GT(filled.DistanceTo(above), 60) << "the bar does not stand out";

  // The tips layer, lifted in front, greys the whole screen out.
  ASSERT_NE(stage.tips->PushForm(Forms::IAPLoadingView, false, {}), nullptr);
  engine->RunFrames(2);
  Grab("purchase_wait");
  const Rgb greyed = At(640 - 300, barY);
  EXPECT_GT(filled.DistanceTo(greyed), 60) << "the purchase wait is not drawn over the loading screen";
  EXPECT_NEAR(greyed.r, greyed.b, 30) << "grey, not the bar's orange";
}

}  // namespace
}  // namespace qb
