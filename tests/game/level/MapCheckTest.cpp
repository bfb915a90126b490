/*
 * Breaks the fixture piece in one way per case and expects the map check to name that fault, then
 * runs the content check over the shipped assets. The edits go through references into the parsed
 * JSON, so they must be made before the piece is built from it. A fresh parse for each case keeps
 * one fault from leaking into the next.
 */
#include "LevelTestSupport.h"
#include "MapCheckFixture.h"

#include "game/level/MapCheck.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace qb::test {
namespace {

// The sound fixture piece, changed by `edit` before it is built.
class MapCheckTest : public LevelTest {
 protected:
  std::vector<std::string> Check(const std::function<void(nlohmann::json&)>& edit) {
    return CheckEditedFixturePiece(edit);
  }
  // Returns a reference into `piece`, so assigning through it edits the piece itself. An unknown
  // name throws, so a renamed fixture child fails the test rather than leaving the piece unedited.
  static nlohmann::json& Child(nlohmann::json& piece, const std::string& name) {
    for (auto& child : piece["children"])
      if (child["name"] == name) return child;
    throw std::runtime_error("no child " + name);
  }
  // Gives the first component of the named child, not the child itself. It serves path points and
  // spawn points alike, as `path` is just the name of the parent.
  static nlohmann::json& Point(nlohmann::json& piece, const std::string& path, const std::string& name) {
    for (auto& child : Child(piece, path)["children"])
      if (child["name"] == name) return child["components"][0];
    throw std::runtime_error("no point " + name);
  }
};

TEST_F(MapCheckTest, FindsWhatWouldBreakAPieceInPlay) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    std::string problem;  // empty: the piece is sound
  };
  // Most rows either spoil a single field or strip one component. The quota rows turn on the sum
  // at the stop: P1 asks for 2 kills and 2 enemies are awake, so raising the quota to 3 or moving
  // one enemy to z = -120 leaves it one short.
  const std::vector<Case> cases = {
      {"sound", [](nlohmann::json&) {}, ""},
      {"a quota of 0", [](nlohmann::json& p) { Point(p, "Path", "P1")["enemyCount"] = 0; },
       "fight point 1 (\"P1\") has enemyCount 0; a stop needs a quota of 1 or more"},
      {"no start", [](nlohmann::json& p) { Point(p, "Path", "P0")["isStart"] = false; }, "the path has no start point"},
      {"two starts", [](nlohmann::json& p) { Point(p, "Path", "P2")["isStart"] = true; }, "the path has 2 start points"},
      {"a quota above the enemies awake", [](nlohmann::json& p) { Point(p, "Path", "P1")["enemyCount"] = 3; },
       "fight point 1: the stops up to here need 3 kills but only 2 enemies are awake by then"},
      {"an enemy out of reach of its stop",
       [](nlohmann::json& p) { Child(p, "Spawner")["children"][1]["transform"]["position"] = {12, 0, -120}; },
       "fight point 1: the stops up to here need 2 kills but only 1 enemies are awake by then"},
      {"a behaviour without its action point",
       [](nlohmann::json& p) { Point(p, "Spawner", "Crouching")["dataSquatDown"].erase("actionPoint"); },
       "spawn point \"Crouching\": its behaviour needs an actionPoint"},
      {"a pop-up target without its trigger",
       [](nlohmann::json& p) { Point(p, "Spawner", "Pop").erase("actionPoint"); },
       "spawn point \"Pop\": a pop-up target needs an actionPoint"},
      {"no path", [](nlohmann::json& p) { Child(p, "Path")["components"] = nlohmann::json::array(); }, "no PathWay"},
      {"no spawner", [](nlohmann::json& p) { Child(p, "Spawner")["components"] = nlohmann::json::array(); }, "no SpawnMgr"},
      {"no MapEnter", [](nlohmann::json& p) { Child(p, "MapEnter")["name"] = "Entry"; }, "no child \"MapEnter\""},
      {"a random spawner that may leave a stop short",
       [](nlohmann::json& p) {
         // Replaces the whole component, so no other spawner setting survives. With a random pick
         // of 1 enemy, only 1 can be counted on against the quota of 2, whichever spawn point is
         // chosen.
         Child(p, "Spawner")["components"][0] = {{"type", "SpawnMgr"}, {"isRandom", true}, {"enemyCount", 1}};
       },
       "fight point 1: the stops up to here need 2 kills but only 1 enemies are awake by then"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectProblem(Check(c.edit), c.problem);
  }
}

TEST_F(MapCheckTest, TheShippedContentNamesNoMissingTemplateAndHasSoundPieces) {
  std::ostringstream out;
  // The check writes its findings to `out` and returns their number, so a failure prints the full
  // list and not just a count.
  const int problems = CheckLevelContent(std::string(QB_SOURCE_DIR) + "/assets", out);
  EXPECT_EQ(problems, 0) << out.str();
}

}  // namespace
}  // namespace qb::test
