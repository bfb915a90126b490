/*
 * Tests two overlay forms on the tips layer: a short message that rises, fades and closes by
 * itself, and a purchase wait that blocks taps until it is closed by name. Both are pushed
 * directly, and FormsSummary is used to see which forms the layer still lists.
 */
#include "ScreenTestSupport.h"

#include "game/core/ui/FormsSummary.h"
#include "game/screens/home/IAPLoadingView.h"
#include "game/screens/home/TipsView.h"

#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

using TipsScreensTest = test::ScreenFixture;

TEST_F(TipsScreensTest, TipRisesFadesAndClosesItselfWithoutCatchingTaps) {
  auto* view = dynamic_cast<TipsView*>(stage.tips->PushForm(Forms::TipsView, false, {Boxed("Purchase complete")}));
  ASSERT_NE(view, nullptr);
  eng::Text* text = view->m_TipsText.get();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Purchase complete");
  EXPECT_EQ(text->transform()->localPosition(), view->oriPos);
  EXPECT_EQ(text->color().a, 1.0f);
  eng::RawImage* blocker = view->m_EventImg.get();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->color().a, 0.0f);
  EXPECT_FALSE(blocker->raycastTarget);
  EXPECT_EQ(view->m_EventButton->onClick.listenerCount(), 0);

  // Checkpoints on one timeline: at 0.5 s the text has risen to 20 and is still opaque, at 0.75 s
  // it is fading, and at 1.05 s the form is closed.
  engine.RunSeconds(0.5f);
  EXPECT_NEAR(text->transform()->localPosition().y, 20.0f, 1e-3f);
  EXPECT_NEAR(text->color().a, 1.0f, 1e-3f) << "the fade waits for the rise";
  engine.RunSeconds(0.25f);
  EXPECT_LT(text->color().a, 1.0f);
  EXPECT_FALSE(view->IsClose());
  engine.RunSeconds(0.3f);
  EXPECT_TRUE(view->IsClose());
  EXPECT_EQ(FormsSummary()["tips"], nlohmann::json::array());

  // The cached tip comes back at its rest position with the new message.
  ASSERT_EQ(stage.tips->PushForm(Forms::TipsView, false, {Boxed(std::string("Again"))}), view);
  EXPECT_EQ(text->text(), "Again");
  EXPECT_EQ(text->transform()->localPosition(), view->oriPos);
  EXPECT_EQ(text->color().a, 1.0f);
}

TEST_F(TipsScreensTest, PurchaseWaitSwallowsTapsUntilClosedByName) {
  auto* view = dynamic_cast<IAPLoadingView*>(stage.tips->PushForm(Forms::IAPLoadingView, false, {}));
  ASSERT_NE(view, nullptr);
  eng::RawImage* blocker = view->m_EventImg.get();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->color(), eng::Color(0.59f, 0.59f, 0.59f, 0.9f));
  EXPECT_TRUE(blocker->raycastTarget);
  // The blocker still catches taps while its button is disabled, so a tap is swallowed without
  // triggering anything.
  EXPECT_FALSE(view->m_EventButton->enabled());
  stage.tips->PushForm(Forms::TipsView, false, {Boxed("Wait")});
  EXPECT_EQ(FormsSummary()["tips"], nlohmann::json::parse(R"(["IAPLoadingView", "TipsView"])"));

  // Closes the lower of two open forms, so the name must decide and not the position. The tip
  // above it has to stay.
  stage.tips->CloseForm(Forms::IAPLoadingView, {});
  EXPECT_TRUE(view->IsClose());
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_EQ(FormsSummary()["tips"], nlohmann::json::parse(R"(["TipsView"])"));
}

}  // namespace
}  // namespace qb
