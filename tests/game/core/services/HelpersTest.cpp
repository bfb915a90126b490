/*
 * Checks small helpers: the time scale and its fixed step, flags packed into an int, child search,
 * pointer movement and the choice of language. Many of the checks run through a table of inputs
 * and expected results. Time scale and language are shared state, so those tests finish by setting
 * the normal scale and US.
 */
#include "game/core/services/LocalizationMarkers.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/services/StateTool.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/core/services/Utils.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(TimeScaleMgr, TheFixedStepFollowsTheScale) {
  eng::Engine engine;
  TimeScaleMgr::SetTimeScale(0.1f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
  // The normal step of 0.02 times 0.1 gives 0.002, and times 0.08 gives 0.0016. The number of
  // fixed steps per real second thus stays the same in slow motion.
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.002f);
  TimeScaleMgr::SetTimeScale(0.08f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.0016f);
  TimeScaleMgr::SetTimeScaleNormal();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
}

TEST(StateTool, FlagsChangeOnlyWhenTheWholeValueIsAddableOrRemovable) {
  struct Case {
    int state;
    int value;
    int afterAdd;
    int afterRemove;
  };
  // State 1 with value 9 becomes 9 when added, but removing 9 leaves 1, because bit 8 is not set
  // and a partial match removes nothing. State 9 contains all of 9, so there the removal gives 0.
  for (const Case& c : {Case{1, 1 | 8, 9, 1}, Case{9, 1 | 16, 25, 9}, Case{9, 8, 9, 1}, Case{9, 1 | 8, 9, 0},
                        Case{0, 4, 4, 0}}) {
    int added = c.state, removed = c.state;
    StateTool::AddState(added, c.value);
    StateTool::RemoveState(removed, c.value);
    EXPECT_EQ(added, c.afterAdd) << c.state << " + " << c.value;
    EXPECT_EQ(removed, c.afterRemove) << c.state << " - " << c.value;
    EXPECT_EQ(StateTool::CompareState(c.state, c.value), (c.state & c.value) == c.value);
  }
  int state = 255;
  StateTool::RemoveAllState(state);
  EXPECT_EQ(state, 0);
}

TEST(Utils, FindChildByNameSearchesDepthFirstFromItselfIncludingInactive) {
  eng::Engine engine;
  eng::GameObject* root = eng::GameObject::Create("Root");
  eng::GameObject* armA = eng::GameObject::Create("Arm", root->transform());
  // Lies deeper than the other "Muzzle" but under the first child, so a depth-first search meets
  // it first, while a search level by level would return armB.
  eng::GameObject* hidden = eng::GameObject::Create("Muzzle", armA->transform());
  eng::GameObject* armB = eng::GameObject::Create("Muzzle", root->transform());
  armA->SetActive(false);

  EXPECT_EQ(Utils::FindChildByName(root->transform(), "Root"), root->transform());
  EXPECT_EQ(Utils::FindChildByName(root->transform(), "Muzzle"), hidden->transform());
  // The search goes down only, so a sibling is not found.
  EXPECT_EQ(Utils::FindChildByName(armB->transform(), "Arm"), nullptr);
  EXPECT_EQ(Utils::FindChildByName(nullptr, "Root"), nullptr);
}

TEST(Utils, APointHasMovedAtTwoPixelsInXOrY) {
  struct Case {
    glm::vec3 current;
    bool moved;
  };
  // Each axis is tested by itself: (1.9, -1.9) is about 2.7 long and still counts as unmoved,
  // exactly 2 counts as moved, and z is ignored.
  for (const Case& c : {Case{{1.9f, -1.9f, 50}, false}, Case{{2, 0, 0}, true}, Case{{0, -2, 0}, true},
                        Case{{0, 0, 100}, false}}) {
    EXPECT_EQ(Utils::CheckPointHaveMoved(c.current + glm::vec3(10, 10, 0), {10, 10, 0}), c.moved)
        << c.current.x << "," << c.current.y;
  }
}

TEST(LocalizationMgr, TheLanguageSelectsItsFolders) {
  struct Case {
    Language language;
    const char* languageStr;
    const char* tableFolder;
  };
  LocalizationMgr& loc = LocalizationMgr::Instance();
  // US2 shares the language string of US but has a table folder of its own.
  for (const Case& c : {Case{Language::US, "US", "US"}, Case{Language::US2, "US", "US2"},
                        Case{Language::CN2, "CN2", "CN2"}}) {
    loc.language = c.language;
    loc.SetUp();
    EXPECT_EQ(loc.languageStr, c.languageStr);
    EXPECT_EQ(loc.TableFolder(), c.tableFolder);
  }
  loc.language = static_cast<Language>(7);
  loc.SetUp();
  EXPECT_EQ(loc.languageStr, "CN2");  // an unknown value leaves it as it was
  // The instance outlives this test, so the language is set back for whatever runs next.
  loc.language = Language::US;
  loc.SetUp();

  EXPECT_EQ(LocalizationMgr::ParseLanguage("US2"), Language::US2);
  EXPECT_EQ(LocalizationMgr::ParseLanguage("FR"), std::nullopt);
}

}  // namespace
}  // namespace qb
