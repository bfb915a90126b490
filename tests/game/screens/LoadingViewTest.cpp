/*
 * Drives the loading screen through its two phases and checks when it lets the scene in and when
 * it closes. A push onto the main layer starts a first run to 90% that takes about a second; the
 * loading-finished notification then releases a last tenth of roughly 0.1 s. At the end of that
 * the view sets the load's allowSceneActivation and stays open until the load is finished, or
 * closes at once if it was given none. Time moves only through the engine's RunSeconds and
 * RunFrames, so each check depends on the steps run before it.
 */
#include "ScreenTestSupport.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/ui/FormsSummary.h"
#include "game/screens/home/LoadingView.h"

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace qb {
namespace {

// A scene load as the engine's looks while activation is held: it has
// reached exactly 0.9 and waits there.
std::shared_ptr<eng::AsyncOperation> HeldSceneLoad() {
  auto op = std::make_shared<eng::AsyncOperation>();
  op->progress = 0.9f;
  // The tests watch this flag: it turns true only when the view itself lets the scene in.
  op->allowSceneActivation = false;
  return op;
}

class LoadingViewTest : public test::ScreenFixture {
 protected:
  LoadingView* Open(FormParams params = {}) {
    // The cast gives null if the push yields no LoadingView.
    return dynamic_cast<LoadingView*>(stage.main->PushForm(Forms::LoadingView, true, std::move(params)));
  }
  static void PostLoadingFinished() { NotificationMgr::Instance().PostNotification(Notifications::NOTIFI_LOADING_FINISH); }
  static eng::RectTransform* Bar(LoadingView* view) { return view->m_ProgressImg->rectTransform(); }
  static std::string Shown(LoadingView* view) { return view->m_ProgressText->text(); }
};

TEST_F(LoadingViewTest, BarRunsToNinetyWaitsForTheLoaderThenLetsTheSceneInAndCloses) {
  auto op = HeldSceneLoad();
  LoadingView* view = Open({Boxed(op)});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->type, 0) << "the shipped screen uses the bar";
  EXPECT_EQ(view->m_LoadOperation, op);
  EXPECT_EQ(Bar(view)->sizeDelta(), glm::vec2(0, 68));
  EXPECT_EQ(Bar(view)->localPosition(), glm::vec3(-360, 0, 0));

  engine.RunSeconds(0.5f);
  EXPECT_GT(Bar(view)->sizeDelta().x, 0.0f);
  EXPECT_LT(Bar(view)->sizeDelta().x, 648.0f);
  EXPECT_FALSE(view->m_LoadFinish);
  engine.RunSeconds(0.55f);
  EXPECT_TRUE(view->m_LoadFinish);
  EXPECT_EQ(Bar(view)->sizeDelta(), glm::vec2(648, 68));
  // The left edge stays put while the bar grows, so x is -360 plus half the width: -360 + 648 / 2
  // = -36, and 0 at the full 720.
  EXPECT_FLOAT_EQ(Bar(view)->localPosition().x, -36.0f);
  EXPECT_EQ(Shown(view), "Loading...90%");

  // Held at 0.9 for as long as the loader takes to say so.
  engine.RunSeconds(2.0f);
  EXPECT_FALSE(op->allowSceneActivation);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::LoadingView));

  PostLoadingFinished();
  engine.RunSeconds(0.15f);
  EXPECT_EQ(Bar(view)->sizeDelta(), glm::vec2(720, 68));
  EXPECT_FLOAT_EQ(Bar(view)->localPosition().x, 0.0f);
  EXPECT_EQ(Shown(view), "Loading...90%") << "the bar's last tenth does not touch the text";
  EXPECT_TRUE(op->allowSceneActivation);
  // Letting the scene in is not enough to close the view; these frames pass with the load still
  // unfinished.
  engine.RunFrames(5);
  EXPECT_FALSE(view->IsClose()) << "open until the scene is in";

  op->Finish();
  engine.RunFrames(3);
  EXPECT_TRUE(view->IsClose());
  EXPECT_EQ(FormsSummary()["main"], nlohmann::json::array());
}

TEST_F(LoadingViewTest, NotificationDuringPhaseOneStartsTheFinalPhaseRightAfterIt) {
  auto op = HeldSceneLoad();
  LoadingView* view = Open({Boxed(op)});
  engine.RunSeconds(0.3f);
  PostLoadingFinished();
  // No frame runs between the post and this check, so the view has to take the notification inside
  // the post itself.
  EXPECT_TRUE(view->m_LoadNotifiFinish);
  EXPECT_FALSE(op->allowSceneActivation);
  // 1.05 s in total: past the end of the first phase, but still inside the last tenth.
  engine.RunSeconds(0.75f);
  EXPECT_TRUE(view->m_LoadFinish);
  EXPECT_FALSE(op->allowSceneActivation) << "the last tenth still runs";
  engine.RunSeconds(0.12f);
  EXPECT_TRUE(op->allowSceneActivation);
  op->Finish();
  engine.RunFrames(3);
  EXPECT_TRUE(view->IsClose());
}

TEST_F(LoadingViewTest, BootScreenTakesTheLoadHandedOverLater) {
  LoadingView* view = Open();
  EXPECT_EQ(view->m_LoadOperation, nullptr);
  // Long enough for the first phase to end with no load present; the view has to wait, not close.
  engine.RunSeconds(1.5f);
  auto op = HeldSceneLoad();
  ASSERT_TRUE(stage.main->IsTopForm(Forms::LoadingView));
  // The load goes in before the post, because a final phase that ends without one closes the view.
  view->SetLoadingSceneOp(op);
  PostLoadingFinished();
  engine.RunSeconds(0.15f);
  EXPECT_TRUE(op->allowSceneActivation);
  EXPECT_FALSE(view->IsClose());
  op->Finish();
  engine.RunFrames(3);
  EXPECT_TRUE(view->IsClose());
}

TEST_F(LoadingViewTest, WithoutALoadItClosesAsSoonAsTheFinalPhaseEnds) {
  LoadingView* view = Open();
  engine.RunSeconds(1.1f);
  PostLoadingFinished();
  EXPECT_FALSE(view->IsClose());
  engine.RunSeconds(0.12f);
  EXPECT_TRUE(view->IsClose());
  EXPECT_FALSE(stage.main->IsFormActive(Forms::LoadingView));
}

TEST_F(LoadingViewTest, TakenDownEarlyItNeitherLetsTheSceneInNorClosesAgain) {
  auto op = HeldSceneLoad();
  LoadingView* view = Open({Boxed(op)});
  engine.RunSeconds(1.1f);
  PostLoadingFinished();
  // Two frames put the view inside the final phase; the 0.5 s after the pop would have been enough
  // to complete it.
  engine.RunFrames(2);
  stage.main->PopForm();
  engine.RunSeconds(0.5f);
  EXPECT_FALSE(op->allowSceneActivation);
  EXPECT_TRUE(view->IsClose());
}

TEST_F(LoadingViewTest, ReopeningStartsOverWithTheNewLoad) {
  auto first = HeldSceneLoad();
  LoadingView* view = Open({Boxed(first)});
  engine.RunSeconds(1.1f);
  PostLoadingFinished();
  engine.RunSeconds(0.12f);
  first->Finish();
  engine.RunFrames(3);
  ASSERT_TRUE(view->IsClose());

  auto second = HeldSceneLoad();
  // A second push returns the same object, so flags, load and bar from the first run must all be
  // reset on opening.
  EXPECT_EQ(Open({Boxed(second)}), view) << "the cached screen comes back";
  EXPECT_FALSE(view->m_LoadFinish);
  EXPECT_FALSE(view->m_LoadNotifiFinish);
  EXPECT_EQ(view->m_LoadOperation, second);
  EXPECT_EQ(Bar(view)->sizeDelta(), glm::vec2(0, 68));
  PostLoadingFinished();
  // Posted at the start, the notification is remembered, and 1.2 s covers both phases in one go.
  engine.RunSeconds(1.2f);
  EXPECT_TRUE(second->allowSceneActivation);
}

TEST_F(LoadingViewTest, FillModeKeepsTheTextUntilTheLastTenth) {
  LoadingView* view = Open();
  // The first opening only serves to get hold of the cached view, so that type and text can be set
  // before the opening under test.
  stage.main->PopForm();
  view->type = 1;
  auto* fill = view->m_ProgressImg.get();
  view->m_ProgressText->set_text("Loading...");
  ASSERT_EQ(Open(), view);
  EXPECT_EQ(fill->fillAmount(), 0.0f);
  engine.RunSeconds(0.5f);
  EXPECT_GT(fill->fillAmount(), 0.0f);
  EXPECT_EQ(Shown(view), "Loading...");
  engine.RunSeconds(0.55f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
  PostLoadingFinished();
  // A few frames into the last tenth are enough for the text to change, well before the fill
  // reaches 1.
  engine.RunFrames(3);
  EXPECT_NE(Shown(view), "Loading...");
  engine.RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  EXPECT_EQ(Shown(view), "Loading...100%");
  EXPECT_TRUE(view->IsClose());
}

TEST_F(LoadingViewTest, SecondChineseLanguageWritesItsOwnPrefix) {
  // Set before opening, since the prefix is already checked right after the push.
  SetLanguage(Language::CN2);
  LoadingView* view = Open();
  EXPECT_EQ(view->m_LoadingTextStr, "加载中...");
  engine.RunSeconds(1.1f);
  EXPECT_EQ(Shown(view), "加载中...90%");
}

}  // namespace
}  // namespace qb
