/*
 * Checks the game's real assets instead of test fixtures. Sounds named in the list here or in the
 * weapon tables must load and have the expected format, and the two UI atlases must hold the same
 * sprite names. Because weapon sounds are read from the tables, a new weapon row is covered
 * without a change here.
 */
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qb {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(QB_SOURCE_DIR) / "assets";

// The shot sound of every weapon row (the FireAudio column) in one table folder.
std::set<std::string> FireAudioNames(const std::string& folder) {
  // A set, because several weapons may share one shot sound.
  std::set<std::string> names;
  std::ifstream file(kAssets / folder / "weapons.csv");
  std::string line;
  // Reading ends at the first blank line. A file that cannot be opened gives an empty set, which
  // the caller reports.
  while (std::getline(file, line) && !line.empty()) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    // Two separators in a row still yield an empty cell, so later columns keep their index: "a##b"
    // splits into "a", "" and "b".
    for (std::string cell; std::getline(row, cell, '#');) cells.push_back(cell);
    if (cells.size() > 5 && !cells[5].empty()) names.insert(cells[5]);
  }
  return names;
}

TEST(ShippedContent, EverySoundTheGamePlaysIsAShortMonoClip) {
  std::set<std::string> names = {"Button", "GainGold", "SpendGold", "SpendGem", "Win", "Lose", "Hit", "Hurt",
                                 "Hurt2", "Injured", "Dog", "Dogdeath", "Boom", "Shattered", "Organ", "Car_roar",
                                 "Aircraft_roar", "Balloon", "Walk", "RPG", "Glock-road", "Recoil1", "rpg_launch",
                                 "Main_Bgm_1", "Main_Bgm_2", "Main_Bgm_3", "Main_Bgm_4", "Boss_bgm1", "Boss_bgm2",
                                 "Boss_bgm3", "Boss_bgm4", "Boss_bgm5"};
  for (const char* folder : {"CSV_US", "CSV_US2", "CSV_CN2"}) {
    auto fire = FireAudioNames(folder);
    // Without this check a missing table would add no names and go unnoticed.
    EXPECT_FALSE(fire.empty()) << folder;
    names.insert(fire.begin(), fire.end());
  }
  for (const auto& name : names) {
    auto clip = eng::AudioClip::FromFile(kAssets / "Sound" / (name + ".wav"));
    // Ends the test at the first clip that does not load, since the lines below dereference it.
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->frequency, 22050) << name;
    EXPECT_EQ(clip->channels, 1) << name;
    EXPECT_GT(clip->length, 0.02f) << name;
    EXPECT_LT(clip->length, 12.0f) << name;
  }
}

TEST(ShippedContent, BothAtlasesHoldTheSameSpritesIncludingTheOnesTheCodeNames) {
  auto names = [](const std::string& folder) {
    std::set<std::string> out;
    // Collecting into a set means that sprite order and repeated names make no difference to the
    // comparison.
    for (const auto& sprite : eng::LoadAtlas((kAssets / folder / "atlas.json").string())) out.insert(sprite->name);
    return out;
  };
  const auto us = names("Atlas_UI_US");
  EXPECT_EQ(names("Atlas_UI_CN2"), us);
  // Looking in one atlas is enough, because the check above requires both to hold the same names.
  for (const char* name : {"HomeView_gold", "Shop_an_02", "zjm_10", "zjm_11", "zjm_12", "Home_Target_target",
                           "Home_Target_skin", "Shop_bq_01", "Shop_bq_02", "Shop_bq_03", "Shop_bq_04", "Shop_bq_05",
                           "Shop_bq_06", "Warehouse_bq_01", "Warehouse_bq_01b", "Warehouse_bq_02",
                           "Warehouse_bq_02b", "Loading_Bar_Bg", "Loading_Bar_Fill"})
    EXPECT_TRUE(us.count(name)) << name;
}

}  // namespace
}  // namespace qb
