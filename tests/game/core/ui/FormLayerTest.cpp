/*
 * Exercises the stack of screens that the main and tips layers keep: what a push, a pop or a close
 * does to the stack, to the hooks of the screens and to the manager's cache of instances. SetUp
 * builds a whole stage from the fixture folder and maps names to prefab paths; the tests then push
 * by name and compare the names on the stack. ProbeForm writes its hooks into the shared g_events,
 * so the order of calls can be checked as one list. The last test builds its own objects without
 * the stage, to see the manager start where no form root exists.
 */
#include "FormTestSupport.h"

#include "game/core/ui/FormsSummary.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

// Global because the layer creates the screens from prefabs, so a test has no chance to hand them
// a recorder. It outlives each test, which is why SetUp empties it; tests also clear it midway to
// look only at what follows.
std::vector<std::string> g_events;

// A screen that writes down every hook the stack calls on it.
class ProbeForm : public Form {
 public:
  // Calls the DirtyNode step directly and passes over Form's own creation step, so probes carry no
  // backdrop. The backdrop test relies on this when it expects no RawImage on a probe.
  void Awake() override { DirtyNode::Awake(); }
  void OnOpen() override {
    g_events.push_back(FormName() + ":open");
    Form::OnOpen();
  }
  // Counted, not written to g_events: each opening also resets, and the expected event lists would
  // otherwise need an entry for that.
  void OnReset() override { ++resets; }
  void OnPopToTop() override { g_events.push_back(FormName() + ":top"); }
  void OnClose() override { g_events.push_back(FormName() + ":close"); }
  int resets = 0;
};

// A screen that keeps the base creation step, so it gets the backdrop.
class BackdropForm : public Form {
 public:
  void OnBlockTouchEvent() override { ++blocked; }
  int blocked = 0;
};

class FormLayerTest : public ::testing::Test {
 protected:
  // Build has to come first, because it sets stage.main and stage.tips, which the registrations
  // below dereference.
  void SetUp() override {
    stage.Build(std::string(QB_TEST_DIR) + "/ui/fixtures");
    auto& types = eng::TypeRegistry::Get();
    types.Register<ProbeForm>("ProbeForm").Base<Form>();
    types.Register<BackdropForm>("BackdropForm").Base<Form>();
    // Each name gets the path "GUI_US/" plus itself, so ProbeA becomes GUI_US/ProbeA. NotAForm and
    // Missing are registered on purpose although they cannot be opened: they get past the name
    // lookup and fail at later steps.
    for (const char* name : {"ProbeA", "ProbeB", "ProbeC", "Backdrop", "NotAForm", "Missing"})
      stage.main->RegisterForm(name, std::string("GUI_US/") + name);
    // The tips layer knows this one name only, which lets a test show that the layers do not share
    // registrations.
    stage.tips->RegisterForm("ProbeA", "GUI_US/ProbeA");
    g_events.clear();
  }

  // A null result means either that the push failed or that the screen is not a ProbeForm. The
  // backdrop test therefore calls PushForm itself and casts to its own type.
  ProbeForm* Push(const char* name, bool closeAll = false, FormParams params = {}) {
    return dynamic_cast<ProbeForm*>(stage.main->PushForm(name, closeAll, std::move(params)));
  }
  std::vector<std::string> MainNames() const { return stage.main->FormNames(); }

  // Members are built in order of declaration, so the engine exists before SetUp creates any
  // object and outlasts the stage, which holds plain pointers.
  eng::Engine engine;
  test::FormStage stage;
};

using Names = std::vector<std::string>;

TEST_F(FormLayerTest, ManagerMakesTheTipsLayerAboveTheMainLayer) {
  ASSERT_NE(stage.main, nullptr);
  ASSERT_NE(stage.tips, nullptr);
  EXPECT_EQ(stage.manager->GetLayer(FormManager::kMainLayer), stage.main);
  EXPECT_EQ(stage.manager->GetLayer(FormManager::kTipsLayer), stage.tips);
  EXPECT_EQ(stage.main->transform()->parent(), stage.formRoot->transform());
  // Sibling order places tips after main under the same parent.
  EXPECT_LT(stage.main->transform()->GetSiblingIndex(), stage.tips->transform()->GetSiblingIndex());
  auto* mainRect = dynamic_cast<eng::RectTransform*>(stage.main->transform());
  ASSERT_NE(mainRect, nullptr);
  EXPECT_EQ(mainRect->anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(mainRect->anchorMax, glm::vec2(1, 1));

  Form* onTips = stage.tips->PushForm("ProbeA", false, {});
  Push("ProbeB");
  ASSERT_NE(onTips, nullptr);
  EXPECT_EQ(onTips->Layer(), stage.tips);
  EXPECT_EQ(stage.tips->PushForm("ProbeB", false, {}), nullptr) << "registered on the main layer only";
  // The summary groups names by layer. The refused push of ProbeB on tips must leave no trace in
  // it.
  EXPECT_EQ(FormsSummary(), nlohmann::json::parse(R"({"main": ["ProbeB"], "tips": ["ProbeA"]})"));
}

TEST_F(FormLayerTest, PushStacksAndCloseAllReplacesTheLayer) {
  ProbeForm* a = Push("ProbeA");
  ProbeForm* b = Push("ProbeB");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(MainNames(), (Names{"ProbeA", "ProbeB"}));
  EXPECT_TRUE(a->gameObject()->activeSelf()) << "screens below the top stay open";
  EXPECT_EQ(stage.main->TopForm(), b);
  EXPECT_EQ(b->transform()->parent(), stage.main->transform());
  // The top screen is also the last child of the layer: with two screens open its index is 2 - 1 =
  // 1.
  EXPECT_EQ(b->transform()->GetSiblingIndex(), stage.main->transform()->childCount() - 1);

  // With closeAll set, the two open screens are popped before ProbeC opens, so ProbeA is told it
  // is on top for a moment and is then closed too.
  ProbeForm* c = Push("ProbeC", true);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(MainNames(), (Names{"ProbeC"}));
  EXPECT_TRUE(a->IsClose());
  EXPECT_TRUE(b->IsClose());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  // A closed screen has no layer, though its object still exists and can be asked.
  EXPECT_EQ(a->Layer(), nullptr);
  // Popping everything walks the stack from the top, each new top told in turn.
  EXPECT_EQ(g_events, (Names{"ProbeA:open", "ProbeB:open", "ProbeB:close", "ProbeA:top", "ProbeA:close", "ProbeC:open"}));
}

TEST_F(FormLayerTest, PopClosesTheTopAndTellsTheNewTopWithoutReopeningIt) {
  ProbeForm* a = Push("ProbeA");
  ProbeForm* b = Push("ProbeB");
  // Set after the pushes, since opening a screen switches fog off as well. Only the pop is left to
  // explain why it is off below.
  eng::RenderSettings::fog = true;
  g_events.clear();
  EXPECT_EQ(stage.main->PopForm(), b);
  EXPECT_TRUE(b->IsClose());
  EXPECT_EQ(b->Layer(), nullptr);
  EXPECT_FALSE(a->IsClose());
  // ProbeA gets the top hook but no second open, so work that must run on return belongs in
  // OnPopToTop.
  EXPECT_EQ(g_events, (Names{"ProbeB:close", "ProbeA:top"}));
  EXPECT_FALSE(eng::RenderSettings::fog);
  EXPECT_EQ(stage.main->PopForm(), a);
  // Popping an empty stack gives null and is no error.
  EXPECT_EQ(stage.main->PopForm(), nullptr);
}

TEST_F(FormLayerTest, ClosedScreensAreReusedWithNewParams) {
  ProbeForm* first = Push("ProbeA", false, {Boxed(1)});
  stage.main->PopForm();
  ProbeForm* again = Push("ProbeA", false, {Boxed(2)});
  // The same pointer comes back because a closed instance stays in the manager's cache and is
  // taken again for its name. The cache holds one entry after two pushes, so code that keeps a
  // pointer to a closed screen may later see it open with other parameters.
  EXPECT_EQ(again, first);
  EXPECT_EQ(stage.manager->m_CacheForms.size(), 1u);
  EXPECT_EQ(again->Params().at(0).As<int>(), 2);
  EXPECT_EQ(again->PrefabName(), "GUI_US/ProbeA");
  EXPECT_EQ(again->resets, 2) << "OnReset runs at every opening";
  EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(FormLayerTest, PushingTheOpenTopHandsItBackUnchanged) {
  ProbeForm* a = Push("ProbeA", false, {Boxed(1)});
  // Fog serves as a detector: any real opening would switch it off, so finding it still on at the
  // end proves that neither push reopened the screen.
  eng::RenderSettings::fog = true;
  EXPECT_EQ(Push("ProbeA", false, {Boxed(2)}), a);
  EXPECT_EQ(Push("ProbeA", true, {Boxed(3)}), a) << "not even close-all reopens it";
  EXPECT_EQ(g_events, (Names{"ProbeA:open"}));
  EXPECT_EQ(a->Params().at(0).As<int>(), 1);
  EXPECT_EQ(MainNames(), (Names{"ProbeA"}));
  EXPECT_TRUE(eng::RenderSettings::fog);
}

// Reuse applies to closed instances. ProbeA is still open below ProbeB here, so the third push
// makes a new copy, and the cache grows to three: ProbeA, ProbeB and the second ProbeA.
TEST_F(FormLayerTest, AScreenOpenLowerInTheStackGetsASecondInstance) {
  ProbeForm* lower = Push("ProbeA");
  Push("ProbeB");
  ProbeForm* upper = Push("ProbeA");
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(upper, lower);
  EXPECT_FALSE(lower->IsClose());
  EXPECT_EQ(MainNames(), (Names{"ProbeA", "ProbeB", "ProbeA"}));
  EXPECT_EQ(stage.manager->m_CacheForms.size(), 3u);
  EXPECT_EQ(stage.main->GetForm("ProbeA"), upper) << "lookups start at the top";
}

TEST_F(FormLayerTest, CloseByNameTakesAScreenOutOfTheMiddle) {
  ProbeForm* a = Push("ProbeA");
  ProbeForm* b = Push("ProbeB");
  ProbeForm* c = Push("ProbeC");
  g_events.clear();
  // Returns null even though the screen was found and closed, so the result says nothing about
  // success.
  EXPECT_EQ(stage.main->CloseForm("ProbeB", {}), nullptr);
  EXPECT_EQ(MainNames(), (Names{"ProbeA", "ProbeC"}));
  EXPECT_TRUE(b->IsClose());
  EXPECT_FALSE(a->IsClose());
  EXPECT_FALSE(c->IsClose());
  EXPECT_EQ(g_events, (Names{"ProbeB:close"})) << "nobody is told";
  EXPECT_FALSE(stage.main->IsFormActive("ProbeB"));

  // Screens that are not on the stack are left alone.
  stage.main->CloseForm("ProbeB", {});
  // b was closed above and is no longer on the stack; both this call and the null one must leave A
  // and C in place.
  stage.main->CloseForm(b);
  stage.main->CloseForm(nullptr);
  EXPECT_EQ(MainNames(), (Names{"ProbeA", "ProbeC"}));
  // Closing by pointer reaches any depth too: a is at the bottom here, with C above it.
  stage.main->CloseForm(a);
  EXPECT_EQ(MainNames(), (Names{"ProbeC"}));
}

TEST_F(FormLayerTest, QueriesAndBulkPops) {
  Push("ProbeA");
  Push("ProbeB");
  ProbeForm* c = Push("ProbeC");
  EXPECT_TRUE(stage.main->IsTopForm("ProbeC"));
  EXPECT_FALSE(stage.main->IsTopForm("ProbeA"));
  EXPECT_TRUE(stage.main->IsFormActive("ProbeA"));
  // SafeClose closes the screen only if it is on top, and its result tells whether it did.
  EXPECT_TRUE(c->SafeClose());
  EXPECT_EQ(MainNames(), (Names{"ProbeA", "ProbeB"}));
  EXPECT_FALSE(stage.main->GetForm("ProbeA")->SafeClose()) << "not the top";

  // The named screen itself stays: ProbeB is popped and ProbeA remains.
  stage.main->PopAllFormUntil("ProbeA");
  EXPECT_EQ(MainNames(), (Names{"ProbeA"}));
  // ProbeC is not on the stack, so nothing stops the popping and the layer ends up empty. A
  // misspelt name would have the same effect.
  stage.main->PopAllFormUntil("ProbeC");
  EXPECT_EQ(MainNames(), Names{});

  Push("ProbeA");
  Push("ProbeB");
  // Switching replaces the whole stack, not just the top: both A and B go.
  stage.main->SwitchForm("ProbeC");
  EXPECT_EQ(MainNames(), (Names{"ProbeC"}));
  stage.main->ClearAllForms();
  EXPECT_TRUE(stage.main->m_Forms.empty());
  EXPECT_EQ(stage.main->TopForm(), nullptr);
}

TEST_F(FormLayerTest, RegisteringANameAgainKeepsTheFirstPath) {
  // The second path points at a prefab that exists in the fixtures, so if it won, the push would
  // succeed and PrefabName would show GUI_US/ProbeB.
  stage.main->RegisterForm("ProbeA", "GUI_US/ProbeB");
  EXPECT_EQ(stage.main->m_RegisterForms.at("ProbeA"), "GUI_US/ProbeA");
  EXPECT_EQ(Push("ProbeA")->PrefabName(), "GUI_US/ProbeA");
}

TEST_F(FormLayerTest, UnusableNamesAndTemplatesPushNothingAndKeepTheStack) {
  Push("ProbeA");
  Push("ProbeB");
  // Created after the two good pushes so that it hears only the failing ones.
  eng::LogCapture log;
  EXPECT_EQ(stage.main->PushForm("NeverRegistered", true, {}), nullptr);
  EXPECT_EQ(MainNames(), (Names{"ProbeA", "ProbeB"})) << "an unknown name does not even pop";
  EXPECT_TRUE(log.Lines().empty());

  // A screen that cannot come must not take the open ones with it: the game
  // would be left with nothing to show and nothing to tap.
  struct Case {
    const char* name;
    bool closeAll;
    const char* expected;
  };
  // Each expected text is only the start of the message; the name is added when checking, giving
  // for instance "Form prefab is null: GUI_US/Missing". The two messages tell a prefab that could
  // not be loaded from one that could not be made into a form.
  const Case cases[] = {{"Missing", false, "Form prefab is null: GUI_US/"},
                        {"Missing", true, "Form prefab is null: GUI_US/"},
                        {"NotAForm", true, "Instantiate Form fail!: GUI_US/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.closeAll ? " close-all" : ""));
    // Cleared for each case because the checks below ask for exactly one warning per push.
    log.Clear();
    g_events.clear();
    EXPECT_EQ(stage.main->PushForm(c.name, c.closeAll, {}), nullptr);
    EXPECT_EQ(MainNames(), (Names{"ProbeA", "ProbeB"}));
    EXPECT_TRUE(g_events.empty()) << "nothing was closed or told";
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1) << "one warning says the push failed";
    EXPECT_TRUE(log.Contains(std::string(c.expected) + c.name));
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
  }
  // Still the two screens pushed at the start, after four failed pushes: a failure must not enter
  // the cache, or a later push could be handed it.
  EXPECT_EQ(stage.manager->m_CacheForms.size(), 2u);
  EXPECT_EQ(stage.main->transform()->childCount(), 2) << "no failed copy is left behind";
  EXPECT_TRUE(stage.main->IsTopForm("ProbeB"));
}

TEST_F(FormLayerTest, BaseCreationAddsATouchSwallowingBackdrop) {
  Form* probe = Push("ProbeA");
  EXPECT_EQ(probe->GetComponent<eng::RawImage>(), nullptr) << "screens that skip the base step have none";

  auto* form = dynamic_cast<BackdropForm*>(stage.main->PushForm("Backdrop", false, {}));
  ASSERT_NE(form, nullptr);
  eng::RawImage* image = form->m_EventImg.get();
  eng::Button* button = form->m_EventButton.get();
  ASSERT_TRUE(image && button);
  EXPECT_EQ(image->gameObject(), form->gameObject());
  EXPECT_EQ(image->color(), eng::Color(0, 0, 0, 0.9f));
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_EQ(button->targetGraphic.get(), image);
  // Fires the button directly, without a simulated touch, to show that its click is wired to
  // OnBlockTouchEvent.
  button->onClick.Invoke();
  EXPECT_EQ(form->blocked, 1);
  auto* rect = dynamic_cast<eng::RectTransform*>(form->transform());
  ASSERT_NE(rect, nullptr);
  // Anchors at 0 and 1 with zero offsets stretch the screen, and so the backdrop on it, over the
  // whole layer whatever its size.
  EXPECT_EQ(rect->anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(rect->anchorMax, glm::vec2(1, 1));
  EXPECT_EQ(rect->offsetMin(), glm::vec2(0, 0));
  EXPECT_EQ(rect->offsetMax(), glm::vec2(0, 0));
}

TEST_F(FormLayerTest, OpeningSwitchesTheFogOffAndMarkedScreensRefreshNextFrame) {
  eng::RenderSettings::fog = true;
  ProbeForm* a = Push("ProbeA");
  EXPECT_FALSE(eng::RenderSettings::fog);
  EXPECT_EQ(a->resets, 1);
  // Reset(false) only marks the screen, so the count stays at 1 until a frame runs. That frame
  // clears the mark, and the following one refreshes nothing.
  a->Reset(false);
  a->Reset(false);
  EXPECT_EQ(a->resets, 1);
  engine.RunFrame();
  EXPECT_EQ(a->resets, 2) << "one refresh for any number of marks";
  engine.RunFrame();
  EXPECT_EQ(a->resets, 2);
}

// The stage already has a manager, so this one must neither take over Instance() nor make layers
// of its own, which would show up as children.
TEST_F(FormLayerTest, ASecondManagerIsInert) {
  eng::GameObject* other = eng::GameObject::Create("Other", stage.formRoot->transform());
  other->AddComponent<eng::RectTransform>();
  other->AddComponent<FormManager>();
  EXPECT_EQ(FormManager::Instance(), stage.manager);
  EXPECT_EQ(MainFormLayer::Instance(), stage.main);
  EXPECT_EQ(other->transform()->childCount(), 0);
}

TEST(FormManagerWithoutRoot, LogsAndMakesNoLayers) {
  eng::Engine engine;
  eng::RegisterUiComponents();
  RegisterFormComponents();
  eng::GameObject* canvas = eng::GameObject::Create("GameUIRoot");
  canvas->AddComponent<eng::RectTransform>();
  // Must exist before the manager is added, because the error is logged during AddComponent.
  eng::LogCapture log;
  auto* manager = canvas->AddComponent<FormManager>();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "there is no root here!"));
  // The manager still registers itself without a root, so callers can get a manager while both
  // layers are null. FormsSummary copes with that and gives empty lists.
  EXPECT_EQ(FormManager::Instance(), manager);
  EXPECT_EQ(MainFormLayer::Instance(), nullptr);
  EXPECT_EQ(TipsFormLayer::Instance(), nullptr);
  EXPECT_EQ(FormsSummary(), nlohmann::json::parse(R"({"main": [], "tips": []})"));
}

}  // namespace
}  // namespace qb
