/*
 * Plays short sequences of level events on the shared LevelResult and checks what the built
 * summary then says under "result". The section is registered once for the whole table and removed
 * at the end, so it does not stay behind for other tests in the process.
 */
#include "game/core/app/GameMgr.h"
#include "game/core/app/LevelResult.h"

#include "engine/core/Summary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace qb {
namespace {

// What the summary's "result" says after a level's starts, ends and payouts.
TEST(LevelResult, TheFirstEndOfALevelIsItsResultAndANewLevelForgetsTheLastOnesPay) {
  struct Case {
    const char* name;
    std::function<void(LevelResult&)> events;
    nlohmann::json expected;  // the fields checked
  };
  const std::vector<Case> cases = {
      {"won", [](LevelResult& r) { r.Begin(3); r.Won(); },
       {{"level", 3}, {"outcome", "won"}, {"wins", 1}, {"losses", 0}, {"paid", false}}},
      {"a shot hostage", [](LevelResult& r) { r.Begin(6); r.Lost(FailType::PlayerKillHostage); },
       {{"outcome", "lostByHostage"}, {"losses", 1}}},
      {"a later end of the same level changes nothing",
       [](LevelResult& r) { r.Begin(9); r.Lost(FailType::PlayerDie); r.Won(); r.Lost(FailType::PlayerKillHostage); },
       {{"outcome", "lostByDeath"}, {"wins", 0}, {"losses", 1}}},
      {"the win screen's pay adds up",
       [](LevelResult& r) { r.Begin(1); r.Won(); r.Paid(100, 0, false); r.Paid(50, 2, true); },
       {{"gold", 150}, {"diamond", 2}, {"paid", true}, {"multiplied", true}}},
      {"the next level starts from nothing but keeps the run's counts",
       [](LevelResult& r) { r.Begin(1); r.Won(); r.Paid(600, 0, true); r.Begin(2); r.Lost(FailType::PlayerDie); r.Begin(2); },
       {{"level", 2}, {"outcome", "playing"}, {"gold", 0}, {"paid", false}, {"multiplied", false}, {"wins", 1},
        {"losses", 1}}},
  };
  RegisterResultSummary();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Begin keeps the win and loss counts, so each row needs this reset: without it the third row
    // would count the hostage row's loss too and see 2 instead of 1.
    LevelResult::Get().Reset();
    c.events(LevelResult::Get());
    const nlohmann::json result = eng::Summary::Build()["result"];
    // Only the listed fields are compared. The const lookup cannot add a missing key, so each must
    // exist in the result.
    for (const auto& [field, value] : c.expected.items()) EXPECT_EQ(result[field], value) << field;
  }
  LevelResult::Get().Reset();
  // Checked before Remove, since an absent section could read as null too.
  EXPECT_TRUE(eng::Summary::Build()["result"].is_null()) << "no level has started";
  eng::Summary::Remove("result");
}

}  // namespace
}  // namespace qb
