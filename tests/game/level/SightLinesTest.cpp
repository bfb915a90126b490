#include "LevelTestSupport.h"
#include "MapCheckFixture.h"

#include "game/config/CsvCells.h"
#include "game/core/events/Paths.h"
#include "game/level/MapCheck.h"
#include "game/level/PathPoint.h"
#include "game/level/PathWay.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

namespace qb::test {
namespace {

using nlohmann::json;

// The fixture piece (its stop P1 at (-10, 0, 0), the soldier's eye 1.6 above
// it) with walls and enemies put in by each case.
class SightLinesTest : public LevelTest {
 protected:
  static json Piece() {
    std::ifstream in(std::string(QB_TEST_DIR) + "/fixtures/Prefabs/Maps/Piece.json");
    return json::parse(in);
  }
  static json& Child(json& piece, const std::string& name) {
    for (auto& child : piece["children"])
      if (child["name"] == name) return child;
    throw std::runtime_error("no child " + name);
  }
  // A box standing on `pos`, `size` across x, up and across z.
  static void AddWall(json& piece, const std::string& name, std::vector<float> pos, std::vector<float> size) {
    json& map = Child(piece, "Map");
    map["children"].push_back({{"name", name},
                               {"transform", {{"position", pos}}},
                               {"components", json::array({{{"type", "BoxCollider"},
                                                            {"size", size},
                                                            {"center", {0, size[1] / 2, 0}}}})}});
  }
  static void AddSpawn(json& piece, json spawn) { Child(piece, "Spawner")["children"].push_back(std::move(spawn)); }
  static json LeanOut(float z, int showType) {
    return {{"name", "Leaning"},
            {"transform", {{"position", {10, 0, z}}, {"rotation", {0, -90, 0}}}},
            {"components", json::array({{{"component", "SpawnPoint"}, {"type", 0}, {"actType", 2},
                                         {"dataHeadOut", {{"actType", 2}, {"actionPoint", {{"ref", "Path/P1"}}},
                                                          {"showType", showType}, {"loopTime", 2}}}}})}};
  }
  // A patrol from A (hidden behind a wall) to B through an attack point at `atk`.
  static void AddPatrol(json& piece, std::vector<float> atk) {
    AddSpawn(piece, {{"name", "PA"}, {"transform", {{"position", {20, 0, 12}}}}});
    AddSpawn(piece, {{"name", "PAtk"}, {"transform", {{"position", atk}}}});
    AddSpawn(piece, {{"name", "PB"}, {"transform", {{"position", {20, 0, 18}}}}});
    AddWall(piece, "WallA", {18.5f, 0, 11.4f}, {0.6f, 2.8f, 2.4f});
    AddSpawn(piece, {{"name", "Patrolling"},
                     {"transform", {{"position", {20, 0, 12}}}},
                     {"components", json::array({{{"component", "SpawnPoint"}, {"type", 0}, {"actType", 3},
                                                  {"dataPatrol", {{"actType", 3}, {"actionPoint", {{"ref", "Path/P1"}}},
                                                                  {"patroltype", 0}, {"patrolSpeed", 3},
                                                                  {"pointA", {{"ref", "Spawner/PA"}}},
                                                                  {"pointAtk", {{"ref", "Spawner/PAtk"}}},
                                                                  {"pointB", {{"ref", "Spawner/PB"}}}}}}})}});
  }
  static std::string Hidden(const std::string& enemy, const std::string& by) {
    return "fight point 1: enemy \"" + enemy + "\" is hidden from the stop by \"" + by + "\" when he shows himself";
  }
};

TEST_F(SightLinesTest, AnEnemyWhoseShownHeadIsBehindCoverIsNamedWithWhatHidesHim) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"the fixture: both enemies in the open", [](json&) {}, {}},
      // "Standing" at (10, 0, 8): the line to his head crosses x = 0 at z = 4.
      {"a tall wall between the stop and a standing enemy",
       [](json& p) { AddWall(p, "Wall", {0, 0, 4}, {0.6f, 2.8f, 3}); }, {Hidden("Standing", "Wall")}},
      {"a chest-high wall there", [](json& p) { AddWall(p, "Wall", {0, 0, 4}, {0.6f, 1.2f, 3}); }, {}},
      // "Crouching" rises to (12, 0, -6); his own cover stands a metre in front of him.
      {"a rising enemy's cover taller than he stands",
       [](json& p) { AddWall(p, "Cover", {11, 0, -5.7f}, {0.8f, 2.8f, 2.4f}); }, {Hidden("Crouching", "Cover")}},
      {"his cover waist-high", [](json& p) { AddWall(p, "Cover", {11, 0, -5.7f}, {0.8f, 1.2f, 2.4f}); }, {}},
      // A lean-out at (10, 0, -0.75) tips his head 0.83 to his left (-z) past a wall 0.9 in front.
      {"a lean-out whose head clears his wall's edge",
       [](json& p) {
         AddSpawn(p, LeanOut(-0.75f, 0));
         AddWall(p, "LeanWall", {9.1f, 0, 0}, {0.6f, 2.8f, 2.4f});
       },
       {}},
      {"the same lean-out behind a wider wall",
       [](json& p) {
         AddSpawn(p, LeanOut(-0.75f, 0));
         AddWall(p, "LeanWall", {9.1f, 0, 0}, {0.6f, 2.8f, 3.2f});
       },
       {Hidden("Leaning", "LeanWall")}},
      {"the lean-out leaning the wrong way, into his wall",
       [](json& p) {
         AddSpawn(p, LeanOut(-0.75f, 1));
         AddWall(p, "LeanWall", {9.1f, 0, 0}, {0.6f, 2.8f, 2.4f});
       },
       {Hidden("Leaning", "LeanWall")}},
      {"a patrol hidden at his end point but in the open where he attacks",
       [](json& p) { AddPatrol(p, {20, 0, 16}); }, {}},
      {"a patrol whose attack point is behind his end point's wall",
       [](json& p) { AddPatrol(p, {20, 0, 11.5f}); }, {Hidden("Patrolling", "WallA")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json piece = Piece();
    c.edit(piece);
    eng::GameObject* built = eng::Templates::Build(piece, "Piece.json");
    ASSERT_NE(built, nullptr);
    const std::vector<std::string> problems = CheckSightLines(*built);
    EXPECT_EQ(problems, c.problems);
    // The content check reports them with the rest of the piece's problems.
    const std::vector<std::string> all = CheckMapPiece(*built);
    for (const std::string& problem : c.problems)
      EXPECT_NE(std::find(all.begin(), all.end(), problem), all.end()) << problem;
  }
}

// Every piece of every shipped level, in every language's tables: each stop's
// enemies can be shot in the head from it.
TEST(ShippedSightLines, EveryEnemyOfAll51LevelsShowsHisHeadToHisStop) {
  std::map<std::string, std::set<std::string>> withStops;
  ForEachShippedPiece([&](const std::string& folder, const std::string& name, const eng::GameObject& piece) {
    EXPECT_EQ(CheckSightLines(piece), std::vector<std::string>{});
    if (const PathWay* way = piece.GetComponentInChildren<PathWay>(true))
      for (const auto& point : way->pathWayArray)
        if (point && point->scaleType == TimeScaleType::ON) withStops[folder].insert(name);
  });
  // The levels fight somewhere: the pass above looked at real stops.
  for (const char* folder : {"CSV_US", "CSV_US2", "CSV_CN2"}) EXPECT_FALSE(withStops[folder].empty()) << folder;
}

}  // namespace
}  // namespace qb::test
