/*
 * Checks that shipped screen templates load and open with nothing reported in the log. The first
 * test loads four templates by path, looks for the component each should carry and passes the
 * whole tree to the widget check; it then follows a few links set inside the templates. The second
 * opens three forms on the stage the fixture prepared and shows a toast. Both start a log capture
 * before the work they judge.
 */
#include "ScreenTestSupport.h"

#include "game/core/ui/FullScreenAdapter.h"
#include "game/screens/home/IAPLoadingView.h"
#include "game/screens/home/LoadingView.h"
#include "game/screens/home/TipsView.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

using ScreenTemplatesTest = test::ScreenFixture;

// Every image names a sprite that exists and every text is readable.
void CheckWidgets(const eng::GameObject& root) {
  // Backdrop is the one image name allowed to have no sprite.
  for (eng::Image* image : root.GetComponentsInChildren<eng::Image>(true))
    if (image->gameObject()->name() != "Backdrop") EXPECT_NE(image->sprite, nullptr) << image->gameObject()->name();
  for (eng::Text* text : root.GetComponentsInChildren<eng::Text>(true))
    EXPECT_GE(text->fontSize, 24) << text->gameObject()->name();
}

TEST_F(ScreenTemplatesTest, ShippedTemplatesLoadCleanly) {
  struct Case {
    const char* path;
    bool (*hasForm)(const eng::GameObject&);
  };
  const Case cases[] = {
      {"GUI_US/LoadingView", [](const eng::GameObject& g) { return g.GetComponent<LoadingView>() != nullptr; }},
      {"GUI_US/TipsView", [](const eng::GameObject& g) { return g.GetComponent<TipsView>() != nullptr; }},
      {"GUI_US/IAPLoadingView", [](const eng::GameObject& g) { return g.GetComponent<IAPLoadingView>() != nullptr; }},
      {"Prefabs/UI/TipItem", [](const eng::GameObject& g) { return g.GetComponent<eng::Text>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A capture for each case keeps one template's messages out of the next one's counts.
    eng::LogCapture log;
    eng::GameObject* root = eng::Templates::Load(c.path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0);
    // The two counts cover errors and warnings; this fails on a line of any level and puts its
    // text in the report.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    EXPECT_TRUE(c.hasForm(*root));
    CheckWidgets(*root);
  }
  const auto* loading = eng::Templates::Load("GUI_US/LoadingView")->GetComponent<LoadingView>();
  EXPECT_EQ(loading->type, 0);
  ASSERT_NE(loading->m_ProgressImg.get(), nullptr);
  ASSERT_NE(loading->m_ProgressText.get(), nullptr);
  EXPECT_EQ(loading->m_ProgressImg->gameObject()->name(), "Fill");
  EXPECT_NE(eng::Templates::Load("GUI_US/LoadingView")->transform()->Find("Background")->gameObject()->GetComponent<FullScreenAdapter>(),
            nullptr);
  EXPECT_NE(eng::Templates::Load("GUI_US/TipsView")->GetComponent<TipsView>()->m_TipsText.get(), nullptr);
}

TEST_F(ScreenTemplatesTest, EveryScreenOpensOnItsLayerWithoutErrors) {
  eng::LogCapture log;
  engine.RunFrame();
  EXPECT_NE(stage.main->PushForm(Forms::LoadingView, false, {}), nullptr);
  EXPECT_NE(stage.tips->PushForm(Forms::IAPLoadingView, false, {}), nullptr);
  EXPECT_NE(stage.tips->PushForm(Forms::TipsView, false, {Boxed("Hello")}), nullptr);
  stage.tips->ShowTips("Toast");
  // Half a second of frames runs with the forms open, so messages from their updates count too.
  engine.RunSeconds(0.5f);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0);
  ASSERT_NE(stage.tips->m_Text.get(), nullptr);
  EXPECT_EQ(stage.tips->m_Text->text(), "Toast");
}

}  // namespace
}  // namespace qb
