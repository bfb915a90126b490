/*
 * Checks the timed and sized effects around the screens: the fading toast of the tips layer, the
 * reward icons that fly to a counter, the background fitted to the canvas and the panel that
 * slides in. The first two run on the full form stage, while the others build a small engine of
 * their own. Effects are started by a call or by showing an object, then simulated time is
 * advanced by fixed amounts and the state is read between the steps. The amounts are chosen to
 * land before, within or after a phase, so a change to a duration in the effects also needs new
 * numbers here.
 */
#include "FormTestSupport.h"

#include "game/core/ui/FullScreenAdapter.h"
#include "game/core/ui/ViewShow.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qb {
namespace {

class ScreenEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { stage.Build(std::string(QB_TEST_DIR) + "/ui/fixtures"); }

  eng::Engine engine;
  test::FormStage stage;
};

TEST_F(ScreenEffectsTest, ToastFadesOnceAndDropsTipsAskedForMeanwhile) {
  TipsFormLayer* tips = stage.tips;
  EXPECT_EQ(tips->m_Text.get(), nullptr) << "the toast is made when the layer first runs";
  // The text object is made in the layer's first frame, so a tip asked for before that has no text
  // to appear in.
  engine.RunFrame();
  eng::Text* text = tips->m_Text.get();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->transform()->parent(), tips->transform());
  EXPECT_FALSE(text->gameObject()->activeSelf());
  auto* rect = dynamic_cast<eng::RectTransform*>(tips->transform());
  EXPECT_EQ(rect->anchoredPosition3D(), glm::vec3(0, 0, 3000));

  tips->ShowTips("Saved");
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->color(), eng::Color::White());
  // Half a second is in the middle of the fade: alpha has to lie strictly between 0 and 1, and the
  // tween is still running when the next two tips arrive.
  engine.RunSeconds(0.5f);
  tips->ShowTips("Dropped");
  tips->NotEnoughMoney(1);
  EXPECT_EQ(text->text(), "Saved");
  EXPECT_LT(text->color().a, 1.0f);
  EXPECT_GT(text->color().a, 0.0f);
  // 0.5 + 0.75 = 1.25 s after the start the toast is over. The cleared tween is what lets the next
  // tip through.
  engine.RunSeconds(0.75f);
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_FALSE(tips->tipsTween);

  // The cast passes a null C string, which must be ignored instead of showing an empty toast.
  tips->ShowTips(static_cast<const char*>(nullptr));
  EXPECT_FALSE(text->gameObject()->activeSelf());
  struct Case {
    int type;
    const char* shown;
  };
  // Type 1 means gold and the other types tried give the diamonds text, 0 included, so an unknown
  // type still shows something.
  for (const Case& c : {Case{1, "Not have enough gold"}, Case{2, "Not have enough diamonds"}, Case{0, "Not have enough diamonds"}}) {
    tips->NotEnoughMoney(c.type);
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_EQ(text->color().a, 1.0f);
    // Lets the toast run out; otherwise the next case would be dropped and the old text would
    // still be there.
    engine.RunSeconds(1.25f);
  }
}

TEST_F(ScreenEffectsTest, RewardIconsBurstFlyToTheTargetAndAreDestroyed) {
  // The icons' sprites come from the shipped UI atlas.
  eng::Content::SetRoot(std::string(QB_SOURCE_DIR) + "/assets");
  // Start the loading by hand, since the icons need their sprites at once. The routine has to
  // finish within this call, as no frame is run before the icons are made.
  eng::RoutineHandle sprites = stage.boot->GetComponent<ResourceMgr>()->StartCoroutine(ResourceMgr::Instance()->LoadAllSprite());
  ASSERT_FALSE(sprites.running());
  // The counter is a child of the same layer as the icons, so the counts below subtract one and
  // the loops skip it.
  eng::GameObject* counter = eng::GameObject::Create("Counter", stage.main->transform());
  counter->transform()->set_position({300, 200, 0});
  const glm::vec3 start(-100, -50, 0);

  struct Case {
    int type;
    const char* sprite;
    bool withCallback;
  };
  for (const Case& c : {Case{1, "HomeView_gold", true}, Case{2, "Shop_an_02", false}}) {
    SCOPED_TRACE(c.sprite);
    // A fixed seed for each case, 8 and 9, makes the random burst the same on every run.
    eng::Random::InitState(7 + c.type);
    int calls = 0;
    glm::vec3 landedAt(0.0f);
    // -1 stands for "never called", which no real count can be.
    int iconsWhenCalled = -1;
    GetRewardCallback callback;
    // The second case leaves the callback empty, and the effect must run to its end without one.
    if (c.withCallback) {
      callback = [&] {
        ++calls;
        iconsWhenCalled = stage.main->transform()->childCount() - 1;
        // The final pass made the last icon, so it is the last child.
        for (eng::Transform* child : stage.main->transform()->children())
          if (child->gameObject()->name() != "Counter") landedAt = child->position();
      };
    }
    stage.main->GetRewardUIEffect(c.type, start, counter->transform(), callback);
    const int icons = stage.main->transform()->childCount() - 1;
    // The number of icons is random, so the test accepts the range from 10 to 14 and no exact
    // count.
    EXPECT_GE(icons, 10);
    EXPECT_LE(icons, 14);
    for (eng::Transform* child : stage.main->transform()->children()) {
      if (child == counter->transform()) continue;
      EXPECT_EQ(child->gameObject()->name(), std::string(c.sprite) + "(Clone)");
      auto* image = child->gameObject()->GetComponent<eng::Image>();
      ASSERT_NE(image, nullptr);
      ASSERT_NE(image->sprite, nullptr);
      EXPECT_EQ(image->rectTransform()->sizeDelta(), image->sprite->size()) << "native size";
      // Every icon begins at the start point with scale zero and grows from there, so nothing is
      // visible in the first instant.
      EXPECT_EQ(child->position(), start);
      EXPECT_EQ(child->localScale(), glm::vec3(0.0f));
    }
    // The icons carry "(Clone)" in their names, so the bare sprite name could only find the object
    // they were copied from.
    EXPECT_EQ(eng::GameObject::Find(c.sprite), nullptr) << "the temporary object is gone";

    // No icon leaves for the counter before 0.7 s: until then all stay in the burst.
    engine.RunSeconds(0.68f);
    for (eng::Transform* child : stage.main->transform()->children()) {
      if (child == counter->transform()) continue;
      glm::vec3 p = child->position();
      // The burst scatters icons by at most one unit on each axis; the small extra allows for
      // float rounding.
      EXPECT_LE(std::abs(p.x - start.x), 1.0f + 1e-3f);
      EXPECT_LE(std::abs(p.y - start.y), 1.0f + 1e-3f);
      EXPECT_LE(child->localScale().x, 1.0f);
    }
    EXPECT_EQ(calls, 0);
    // 0.68 + 1.4 = 2.08 s in all, enough for the last icon to land. Only the counter is left then,
    // so the next case starts from an empty layer.
    engine.RunSeconds(1.4f);
    EXPECT_EQ(stage.main->transform()->childCount(), 1) << "every icon destroyed on landing";
    if (c.withCallback) {
      EXPECT_EQ(calls, 1);
      // The callback runs before the last icon is destroyed, which is why its position can still
      // be read as the landing point.
      EXPECT_GE(iconsWhenCalled, 1);
      EXPECT_NEAR(glm::distance(landedAt, counter->transform()->position()), 0.0f, 1e-3f);
    }
  }
}

TEST(FullScreenAdapter, SizesTheBackgroundByTheCanvasAndSpriteRule) {
  struct Case {
    glm::vec2 canvas, texture, size;
  };
  // The sprite is scaled by canvas size over texture size on one axis. For 1000x1000 over 500x800
  // the factors are 2 and 1.25, and 1.25 gives 625x1000. For 400x500 they are 0.8 and 0.625, and
  // 0.8 gives 400x640. In the last case both factors are 5, so the choice makes no difference.
  const Case cases[] = {
      {{500, 1000}, {500, 800}, {625, 1000}},  // equal widths count as not wider
      {{1000, 1000}, {500, 800}, {625, 1000}},  // larger both ways: the smaller factor
      {{600, 700}, {500, 800}, {600, 960}},    // only wider
      {{400, 500}, {500, 800}, {400, 640}},    // smaller both ways: the larger factor
      {{1280, 720}, {256, 144}, {1280, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canvas.x << "x" << c.canvas.y);
    // The screen size is an engine option, so each case needs its own engine.
    eng::EngineOptions options;
    options.screenWidth = static_cast<int>(c.canvas.x);
    options.screenHeight = static_cast<int>(c.canvas.y);
    eng::Engine engine(options);
    eng::RegisterUiComponents();
    eng::GameObject* root = eng::GameObject::Create("Canvas");
    root->AddComponent<eng::RectTransform>();
    auto* canvas = root->AddComponent<eng::Canvas>();
    // Without scaling, canvas units equal screen pixels, so the expected sizes follow directly
    // from the case.
    canvas->scaleWithScreenSize = false;
    canvas->UpdateRootTransform();
    eng::GameObject* panel = eng::GameObject::Create("Panel", root->transform());
    UITools::FillRectTransform(panel->AddComponent<eng::RectTransform>());
    eng::GameObject* background = eng::GameObject::Create("Background", panel->transform());
    auto* rect = background->AddComponent<eng::RectTransform>();
    auto* image = background->AddComponent<eng::Image>();
    image->sprite = std::make_shared<eng::Sprite>();
    image->sprite->rect = {0, 0, c.texture.x, c.texture.y};
    background->AddComponent<FullScreenAdapter>();
    engine.RunFrame();
    EXPECT_NEAR(rect->rect().width, c.size.x, 1e-3f);
    EXPECT_NEAR(rect->rect().height, c.size.y, 1e-3f);
  }
}

TEST(ViewShow, SlidesInFromTheLeftEachTimeItIsShown) {
  eng::Engine engine;
  RegisterFormComponents();
  eng::GameObject* panel = eng::GameObject::Create("Panel");
  // An arbitrary place, to show that the slide ignores where the panel was and starts from (-5, 0,
  // 0).
  panel->transform()->set_position({2, 3, 4});
  panel->AddComponent<ViewShow>();
  for (int shown = 0; shown < 2; ++shown) {
    EXPECT_EQ(panel->transform()->position(), glm::vec3(-5, 0, 0));
    // Fifteen frames are half the slide. A steady motion would be at -2.5 by now, so being beyond
    // that shows the easing. Sixteen more make 31, one past the end.
    engine.RunFrames(15);
    const float mid = panel->transform()->position().x;
    EXPECT_GT(mid, -2.5f) << "eased out: past halfway at half time";
    EXPECT_LT(mid, 0.0f);
    engine.RunFrames(16);
    EXPECT_FLOAT_EQ(panel->transform()->position().x, 0.0f);
    // Hiding and showing must start the slide over at once: the next pass reads the start position
    // before any frame has run.
    panel->SetActive(false);
    panel->SetActive(true);
  }
}

}  // namespace
}  // namespace qb
