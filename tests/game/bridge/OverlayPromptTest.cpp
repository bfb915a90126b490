/*
 * Checks the advert and purchase overlay drawn with the engine's own UI, using a null render
 * backend. Some tests press buttons by feeding pointer events at screen positions, so they depend
 * on the layout; one presses by button name. After each answer exactly one callback should have
 * run and the overlay should be gone, which frees the prompt for another request.
 */
#include "game/bridge/OverlayPrompt.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

class OverlayPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Content::SetRoot(std::string(QB_SOURCE_DIR) + "/assets");
    eng::RegisterUiComponents();
    eng::Renderer::Install(engine, std::make_unique<eng::NullBackend>());
    eng::UiSystem::Install(engine);
    events = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    // With real input off, the pointer events come from Tap alone.
    events->readInput = false;
  }

  // A tap at a point of the 1280x720 screen (origin bottom-left).
  void Tap(glm::vec2 at) {
    // Press and release each get their own frame, so the event system sees them as two steps of a
    // click.
    events->FeedPointer(0, eng::TouchPhase::Began, at);
    engine.RunFrame();
    events->FeedPointer(0, eng::TouchPhase::Ended, at);
    engine.RunFrame();
  }

  eng::Engine engine;
  eng::EventSystem* events = nullptr;
  // Declared after the engine, so it is destroyed while the engine still exists.
  OverlayPrompt prompt;
  int watched = 0, early = 0;
};

TEST_F(OverlayPromptTest, AnAdvertClosedEarlyGivesTheEarlyAnswerOnlyAndGoesAway) {
  prompt.ShowAdvert(AdvertKind::Rewarded, 5.0, [&] { ++watched; }, [&] { ++early; });
  engine.RunFrames(30);
  ASSERT_NE(prompt.overlay(), nullptr);
  // The close button sits 140 units below the centre.
  Tap({640, 360 - 140});
  EXPECT_EQ(early, 1);
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(prompt.overlay(), nullptr);
  engine.RunFrames(400);
  EXPECT_EQ(watched, 0) << "a closed advert never counts as watched";
}

TEST_F(OverlayPromptTest, AnAdvertLeftToRunOutIsWatchedOnRealTime) {
  eng::Time::set_timeScale(0.1f);  // slow motion does not stretch an advert
  prompt.ShowAdvert(AdvertKind::Rewarded, 1.0, [&] { ++watched; }, [&] { ++early; });
  // The bound of 75 frames covers one second of real time. At scale 0.1 the same frames pass a
  // tenth as much scaled time, so an advert counting scaled time would still be up here.
  for (int i = 0; i < 75 && prompt.overlay(); ++i) {
    prompt.Update();
    engine.RunFrame();
  }
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(early, 0);
  EXPECT_EQ(prompt.overlay(), nullptr);
}

TEST_F(OverlayPromptTest, APurchaseAsksAndASecondRequestMeanwhileIsRefused) {
  int yes = 0, no = 0, refused = 0;
  prompt.AskPurchase("com.vostrel.quellbrook.iap.300", [&] { ++yes; }, [&] { ++no; });
  // The purchase occupies the prompt, so the advert is refused through its closed-early callback,
  // at once and without a frame.
  prompt.ShowAdvert(AdvertKind::Interstitial, 3.0, [] {}, [&] { ++refused; });
  EXPECT_EQ(refused, 1);
  engine.RunFrames(2);
  Tap({640 - 140, 360 - 120});  // Buy
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  // The answered purchase has closed its overlay, so this request is accepted.
  prompt.AskPurchase("com.vostrel.quellbrook.iap.700", [&] { ++yes; }, [&] { ++no; });
  engine.RunFrames(2);
  EXPECT_TRUE(prompt.Press("Cancel"));
  EXPECT_EQ(no, 1);
  EXPECT_EQ(prompt.overlay(), nullptr);
}

}  // namespace
}  // namespace qb
