/*
 * Damages a private copy of the shipped assets, runs the content checker on it and looks for exact
 * lines in the report. The fixture makes the copy before each test and deletes it afterwards, so a
 * test can overwrite files or single table cells. One test also boots the game headless on the
 * damaged copy, to show that faults are logged without stopping it. The last test uses no copy: it
 * checks the shipped assets and the format of the list of content still to be made.
 */
#include "game/core/app/ContentCheck.h"
#include "game/core/app/GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qb {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content to break, removed afterwards.
class ContentCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running at the same time out of each other's
    // folders.
    root_ = ::testing::TempDir() + "/qb-content-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A recursive copy fails on files that already exist, so leftovers must go first.
    fs::remove_all(root_);
    fs::copy(std::string(QB_SOURCE_DIR) + "/assets", root_, fs::copy_options::recursive);
  }
  void TearDown() override {
    fs::remove_all(root_);
    // Only a test that boots the game makes this folder; removing a missing one is no error.
    fs::remove_all(root_ + "-data");
  }

  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories(fs::path(root_ + "/" + rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it back.
    std::ofstream(root_ + "/" + rel) << text;
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(root_ + "/" + rel);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Replaces cell `column` (0-based) of line `row` (0-based) of a "#" table.
  void SetCell(const std::string& rel, int row, int column, const std::string& value) {
    std::stringstream in(Read(rel));
    std::string out;
    int r = 0;
    for (std::string line; std::getline(in, line); ++r) {
      if (r == row) {
        std::size_t start = 0;
        // Steps past one "#" per column: in "a#b#c", column 1 starts at index 2 and ends at the
        // next "#", index 3. For the last cell the second find gives npos, and replace then stops
        // at the end of the line. The row must have the column, because npos + 1 wraps to 0.
        for (int c = 0; c < column; ++c) start = line.find('#', start) + 1;
        line.replace(start, line.find('#', start) - start, value);
      }
      out += line + "\n";
    }
    Write(rel, out);
  }

  std::string Check(int& code, std::string_view toBeMade) {
    std::ostringstream out;
    code = RunContentCheck(root_, out, toBeMade);
    return out.str();
  }

  std::string root_;
};

// Matches a whole line, so an error is not mistaken for the same text behind "warning: ". The
// first line of a report never matches, having no newline before it.
bool HasLine(const std::string& report, const std::string& line) {
  return report.find("\n" + line + "\n") != std::string::npos;
}

TEST_F(ContentCopy, BrokenContentIsListedWithFileAndPathAndStillBootsHeadless) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  // 1e300 is valid JSON and fits a double, but is far beyond a float's largest value, about
  // 3.4e38.
  Write("Prefabs/Broken.json", R"({"name": 5,
    "components": [
      {"type": "Camera", "fieldOfView": "wide"},
      {"type": "NoSuchThing"},
      {"type": "Text", "fontSize": 1e300},
      {"type": "Button", "add": "yes", "targetGraphic": {"ref": "Nowhere"}}
    ]})");
  Write("Prefabs/Deep.json", deep);
  Write("Scenes/Listed.json", "[1, 2]");
  Write("Atlas_UI_US/bad.json", R"({"image": 5, "sprites": {}})");
  // The level scene builds both templates, so the boot meets every fault.
  auto scene = nlohmann::json::parse(Read("Scenes/Game_Scenes.json"));
  scene["objects"].push_back({{"template", "Prefabs/Broken"}});
  scene["objects"].push_back({{"template", "Prefabs/Deep"}});
  Write("Scenes/Game_Scenes.json", scene.dump(2));

  int code = 0;
  const std::string report = Check(code, ContentToBeMade());
  EXPECT_NE(code, 0);
  std::string deepPath;
  // Each child adds two levels, an object and its "children" array, so 64 children reach the limit
  // of 128.
  for (int i = 0; i < 64; ++i) deepPath += "/children/0";
  for (const std::string& line : {
           std::string("  Prefabs/Broken.json: /name: expected a string"),
           std::string("  Prefabs/Broken.json: /components/0 (Camera)/fieldOfView: expected a number"),
           std::string("  Prefabs/Broken.json: /components/1: unknown component type \"NoSuchThing\""),
           std::string("  Prefabs/Broken.json: /components/2 (Text)/fontSize: expected a number in range, not 1e+300"),
           std::string("  Prefabs/Broken.json: /components/3 (Button)/add: expected true or false"),
           std::string("  Prefabs/Broken.json: /components/3 (Button)/targetGraphic/ref: no component at \"Nowhere\""),
           "  Prefabs/Deep.json: " + deepPath + ": nested deeper than 128 levels",
           std::string("  Scenes/Listed.json: /: expected a scene object {\"objects\": [...]}"),
           std::string("  Atlas_UI_US/bad.json: /image: expected a string"),
       })
    EXPECT_TRUE(HasLine(report, line)) << line << "\n--- report ---\n" << report.substr(report.find("Content files"));

  ProgramOptions o;
  o.headless = true;
  o.frames = 120;
  o.assetsDir = root_;
  // The run's own data stays outside the content copy.
  o.dataDir = root_ + "-data";
  GameRunner runner(o);
  EXPECT_EQ(runner.Run(), 0);
  auto summary = nlohmann::json::parse(runner.SummaryLine());
  EXPECT_EQ(summary["frames"], 120);
  EXPECT_EQ(summary["scene"], "Game_Scenes") << "the level scene loads with its broken entries reported";
  EXPECT_GT(summary["logErrors"].get<int>(), 0);
}

// Rows and columns count from 0 in SetCell, while the report counts rows from 1. The one
// prefab_name cell is looked up in two template folders: the listed path gives a warning, the
// unlisted one an error.
TEST_F(ContentCopy, EveryAssetATableRowNamesMustExistUnlessItIsStillToBeMade) {
  // Weapon row 1: its model is on the list (the first-person one is not), its
  // sound is missing, and its crosshair has been made since it was listed.
  SetCell("CSV_US/weapons.csv", 0, 4, "Test_Missing");
  SetCell("CSV_US/weapons.csv", 0, 5, "Fire_Nothing");
  SetCell("CSV_US/weapons.csv", 0, 6, "Test_Made");
  SetCell("CSV_US/target.csv", 0, 6, "NoIcon");
  Write("Prefabs/UI/Test_Made.json", R"({"name": "Test_Made"})");
  // Covers the list's syntax too: a full comment line, and a comment after an entry.
  const std::string list = "# test list\ntemplate Prefabs/Weapons/Test_Missing\ntemplate Prefabs/UI/Test_Made  # made\n";
  int code = 0;
  const std::string report = Check(code, list);
  EXPECT_NE(code, 0);
  for (const char* line : {
           "  warning: weapons.csv row 1, prefab_name: template \"Prefabs/Weapons/Test_Missing\" is still to be made",
           "  weapons.csv row 1, prefab_name: no template \"Prefabs/WeaponsWithArm/Test_Missing\"",
           "  weapons.csv row 1, FireAudio: no sound \"Sound/Fire_Nothing\"",
           "  target.csv row 1, icon: no sprite \"Atlas_UI_US/NoIcon\"",
           "  warning: template \"Prefabs/UI/Test_Made\" is made now: take it off the list of content to be made",
       })
    EXPECT_TRUE(HasLine(report, line)) << line;
  // The other table folders still name the shipped sound and icon.
  EXPECT_EQ(report.find("CSV_CN2/weapons.csv row 1, FireAudio"), std::string::npos);
}

TEST(ContentCheck, TheShippedContentPassesAndItsListNamesKnownKinds) {
  std::ostringstream out;
  EXPECT_EQ(RunContentCheck(std::string(QB_SOURCE_DIR) + "/assets", out), 0) << out.str();
  std::istringstream list{std::string(ContentToBeMade())};
  for (std::string line; std::getline(list, line);) {
    // Without a "#", find gives npos and the whole line is kept.
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    std::string kind = line.substr(0, line.find(' '));
    EXPECT_TRUE(kind == "template" || kind == "sprite" || kind == "sound" || kind == "material") << line;
    // A line with a kind but no name passes the check above, as its kind is then the whole line;
    // this one catches it.
    EXPECT_NE(line.find(' '), std::string::npos) << line;
  }
  EXPECT_NE(out.str().find("content check: ok"), std::string::npos);
}

}  // namespace
}  // namespace qb
