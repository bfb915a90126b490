#include "LevelTestSupport.h"
#include "MapCheckFixture.h"

#include "game/config/CsvCells.h"
#include "game/core/events/Paths.h"
#include "game/level/MapCheck.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace qb::test {
namespace {

using nlohmann::json;

// The fixture piece: its stop P1 at (-10, 0, 0) with the soldier's eye 1.6
// above it, "Standing" at (10, 0, 8), "Crouching" rising at (12, 0, -6) and
// the hostage 2.5 beside "Standing", moved by each case.
class HostageLinesTest : public LevelTest {
 protected:
  static json PieceWithHostageAt(std::vector<float> pos) {
    std::ifstream in(std::string(QB_TEST_DIR) + "/fixtures/Prefabs/Maps/Piece.json");
    json piece = json::parse(in);
    for (auto& child : piece["children"])
      if (child["name"] == "Spawner")
        for (auto& spawn : child["children"])
          if (spawn["name"] == "Hostage" && !pos.empty()) spawn["transform"]["position"] = pos;
    return piece;
  }
  static std::string Behind(const std::string& enemy) {
    return "fight point 1: hostage \"Hostage\" stands behind enemy \"" + enemy + "\" on the line of fire";
  }
};

TEST_F(HostageLinesTest, AHostageBeyondAnEnemyOnTheLineOfFireIsRefused) {
  struct Case {
    const char* what;
    std::vector<float> hostage;
    std::vector<std::string> problems;
  };
  // The line from the eye to "Standing" runs along (0.928, 0.371); across it is (-0.371, 0.928).
  const std::vector<Case> cases = {
      {"the fixture: beside his enemy, 2.5 off the line", {}, {}},
      {"3 straight behind his enemy", {12.79f, 0, 9.11f}, {Behind("Standing")}},
      {"3 behind and 0.8 across the line", {12.49f, 0, 9.85f}, {Behind("Standing")}},
      {"30 behind and 1.5 across: under 2 degrees off the line", {37.29f, 0, 20.53f}, {Behind("Standing")}},
      {"3 behind but 2.5 across the line", {11.86f, 0, 11.43f}, {}},
      // Between the soldier and his enemy is another matter, not a shot that flies on.
      {"on the line but short of his enemy", {5.36f, 0, 6.14f}, {}},
      {"2 behind the rising enemy", {13.93f, 0, -6.53f}, {Behind("Crouching")}},
      // The path runs along z = 0 from (-30, 0, 0) to (30, 0, 0).
      {"beside the road the soldier walks on", {0, 0, 2.4f}, {"hostage \"Hostage\" stands 2.4 from the path; keep hostages 3.5 off it"}},
      {"beside the road's end, past its last point", {32, 0, 2}, {"hostage \"Hostage\" stands 2.8 from the path; keep hostages 3.5 off it"}},
      {"4 off the road", {0, 0, -4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject* built = eng::Templates::Build(PieceWithHostageAt(c.hostage), "Piece.json");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(CheckHostageLines(*built), c.problems);
    const std::vector<std::string> all = CheckMapPiece(*built);
    for (const std::string& problem : c.problems)
      EXPECT_NE(std::find(all.begin(), all.end(), problem), all.end()) << problem;
  }
}

// Every piece of every shipped level, in every language's tables: no hostage
// stands where a careful shot at an enemy could find him.
TEST(ShippedHostageLines, NoHostageOfAll51LevelsStandsBehindAnEnemy) {
  ForEachShippedPiece([](const std::string&, const std::string&, const eng::GameObject& piece) {
    EXPECT_EQ(CheckHostageLines(piece), std::vector<std::string>{});
  });
}

}  // namespace
}  // namespace qb::test
