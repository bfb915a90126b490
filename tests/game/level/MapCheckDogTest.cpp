/*
 * Edits dogs or a dog boss into the fixture piece's JSON, has the piece built and checked, and
 * compares the problems found with one expected sentence. The JSON is parsed afresh for each case,
 * so edits never pile up. Dogs are judged by the path point they wait at, boss dogs by distance
 * from the stop.
 */
#include "LevelTestSupport.h"
#include "MapCheckFixture.h"

#include "game/level/MapCheck.h"

#include <nlohmann/json.hpp>


namespace qb::test {
namespace {

// The sound fixture piece (a stop at P1, x = -10, with a quota of 2 and two
// enemies awake there) with dogs or a dog boss added by `edit`.
class MapCheckDogTest : public LevelTest {
 protected:
  std::vector<std::string> Check(const std::function<void(nlohmann::json&)>& edit) {
    return CheckEditedFixturePiece(edit);
  }
  static void Quota(nlohmann::json& piece, int quota) {
    // The stop is found by position, as the second child of "Path" and its first component.
    // Without a child of that name the quota silently stays as it was.
    for (auto& child : piece["children"])
      if (child["name"] == "Path") child["children"][1]["components"][0]["enemyCount"] = quota;
  }
  static void AddDog(nlohmann::json& piece, nlohmann::json actionPoint) {
    nlohmann::json dog = {{"type", "Dog"}};
    // A null argument leaves the key out altogether, which is a different problem from a reference
    // that leads off the path.
    if (!actionPoint.is_null()) dog["actionPoint"] = {{"ref", actionPoint}};
    piece["children"].push_back({{"name", "Dog"}, {"transform", {{"position", {0, 0, 20}}}}, {"components", {dog}}});
  }
  static void AddDogBoss(nlohmann::json& piece, float pointX) {
    // `pointX` is in the piece's space, but the point hangs under the boss at x = 30. So 25 is
    // stored as -5 and lies 35 from the stop at x = -10, inside the limit of 40, while 35 is
    // stored as 5 and lies 45 away.
    piece["children"].push_back(
        {{"name", "Boss"},
         {"transform", {{"position", {30, 0, 0}}}},
         {"components", {{{"type", "Boss2"}, {"dogPoints", {{{"ref", "Boss/DogPoint"}}}}}}},
         {"children", {{{"name", "DogPoint"}, {"transform", {{"position", {pointX - 30, 0, 0}}}}}}}});
  }
};

TEST_F(MapCheckDogTest, DogsCountTowardTheirStopAndNeedTheirActionPointOnThePath) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    std::string problem;  // empty: the piece is sound
  };
  const std::string shortStop = "fight point 1: the stops up to here need 3 kills but only 2 enemies are awake by then";
  const std::vector<Case> cases = {
      {"a third opponent needed and none", [](nlohmann::json& p) { Quota(p, 3); }, shortStop},
      {"a dog waiting at the stop makes the third",
       [](nlohmann::json& p) { Quota(p, 3), AddDog(p, "Path/P1"); }, ""},
      {"a dog waiting before the stop counts there too",
       [](nlohmann::json& p) { Quota(p, 3), AddDog(p, "Path/P0"); }, ""},
      {"a dog waiting after the stop does not", [](nlohmann::json& p) { Quota(p, 3), AddDog(p, "Path/P2"); },
       shortStop},
      {"a dog without its action point", [](nlohmann::json& p) { AddDog(p, nullptr); },
       "dog \"Dog\" needs an actionPoint on the path"},
      {"a dog waiting off the path", [](nlohmann::json& p) { AddDog(p, "Spawner/Box"); },
       "dog \"Dog\": its actionPoint is not on the path"},
      {"boss dogs within their run distance", [](nlohmann::json& p) { AddDogBoss(p, 25); }, ""},
      {"a dog point beyond the boss dog's run distance", [](nlohmann::json& p) { AddDogBoss(p, 35); },
       "Boss2 dog point 0 is 45 from the fight point but \"bossDog\" runs from 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty text demands that the check stays silent; any other text only has to be among the
    // problems.
    ExpectProblem(Check(c.edit), c.problem);
  }
}

}  // namespace
}  // namespace qb::test
