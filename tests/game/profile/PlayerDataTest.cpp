/*
 * Checks how the player's profile is kept: starting values, saving and reloading, recovery from
 * damaged or hand-edited saves, prop counts with their sounds and task reports, calendar days and
 * offline earnings. Data passes through live fields in my_GameData, keyed values in store_file and
 * the file on disk. Init has to come before SaveData, and a change that was not saved is gone
 * after Restart, so tests of persistence save, restart and then read back. Time comes from a
 * calendar the tests set by hand.
 */
#include "ProfileTestSupport.h"

#include "game/config/TableLoader.h"
#include "game/config/Tables.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <limits>
#include <optional>

namespace qb {
namespace {

using test::ProfileTest;

// Init alone must leave the disk untouched, and reading a count or a weapon that is not there must
// give a default without making it owned.
TEST_F(ProfileTest, NewProfileHasTheStartingValuesAndWritesNothingUntilSaved) {
  player().Init(PlayerData::kSaveFile);
  EXPECT_EQ(player().my_GameData.NowLevel, 1);
  EXPECT_EQ(player().GetPropCount(PropType::Gold, 0), "0");
  EXPECT_FALSE(player().IsHaveProp(PropType::Gold, 0));
  EXPECT_FALSE(player().IsHaveWeapon(0));
  // An unowned weapon reads as 5/5/5, while one that was just added starts at 1/1/1, so these
  // levels cannot tell whether a weapon is owned. IsHaveWeapon answers that.
  WeaponData unowned = player().GetWeaponById(3);
  EXPECT_EQ((std::array{unowned.Dmg, unowned.Recoil, unowned.Speed}), (std::array{5, 5, 5}));
  EXPECT_EQ(player().GetSignDate(), (std::array<int32_t, 7>{}));
  EXPECT_TRUE(player().LoadTask().empty());
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

// US and US2 share one save file, while CN2 gets its own, so moving between US and US2 keeps the
// progress.
TEST_F(ProfileTest, SaveFileFollowsTheLanguage) {
  EXPECT_EQ(PlayerData::SaveFileName("US"), "GameData.dat");
  EXPECT_EQ(PlayerData::SaveFileName("US2"), "GameData.dat");
  EXPECT_EQ(PlayerData::SaveFileName("CN2"), "GameData_CN2.dat");
}

TEST_F(ProfileTest, SaveBeforeInitWritesNothingAndSaysWhatToCall) {
  eng::LogCapture log;
  player().my_GameData.NowLevel = 9;
  // Both calls must fail, yet the message may appear once: a game that saves again and again would
  // otherwise fill the log with it.
  EXPECT_FALSE(player().SaveData());
  EXPECT_FALSE(player().SaveData());
  EXPECT_EQ(log.Count("PlayerData.SaveData: call PlayerData.SetStoreSetting before saving"), 1);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ProfileTest, EveryFieldSurvivesTheSaveFile) {
  player().Init(PlayerData::kSaveFile);
  GameData& d = player().my_GameData;
  player().SetPropCount(PropType::Gold, "9000000000123", 0);
  player().SetPropCount(PropType::Diamond, "75", 0);
  player().SetPropCount(PropType::Skin, "1", 2);
  player().SetWeaponData(4, WeaponData(3, 2, 7));
  d.isFirstPlay = true;
  d.NowLevel = 17;
  d.NowSkinId = 2;
  d.NowWeaponId = 4;
  d.BaseRoomUpGradeData[0] = BaseRoom{true, 12};
  d.BaseRoomUpGradeData[8] = BaseRoom{false, 0};
  // This is 616 below 2^64, so it fits neither a signed 64-bit integer nor a double exactly. It
  // comes back unchanged only if the save keeps it as an unsigned integer all the way.
  d.offlineEarning = 18446744073709551000ull;
  d.onlineEarning = 41;
  d.signDate = 62;
  d.lastSignDate = 64;
  d.mondayNum = 3;
  d.isRewardAK = true;
  d.isRewardLottery = true;
  d.lotteryNum = 5;
  d.adLotteryNum = 2;
  d.lastDay = 63;
  player().SetSignDate({1, 1, 0, 0, 0, 0, 0});
  player().SaveSecondEarning("12");
  TaskDataMap tasks;
  tasks[TaskName::HeadShot][TaskType::Achievement] = TaskData{2, 150, 1};
  player().SaveTask(tasks);
  // A copy, not a reference, so the values from before the restart are still there to compare with
  // the reloaded ones.
  const GameData before = d;
  ASSERT_TRUE(player().SaveData());

  Restart();
  const GameData& after = player().my_GameData;
  // Comparing the whole JSON covers the fields that ToJson writes. The checks after it read single
  // values through their accessors, including the sign dates, the earning rate and the tasks.
  EXPECT_EQ(after.ToJson(), before.ToJson());
  EXPECT_EQ(after.PropCountMap.at(PropType::Gold).at(0), "9000000000123");
  EXPECT_EQ(after.offlineEarning, 18446744073709551000ull);
  EXPECT_EQ(player().GetWeaponById(4).Speed, 7);
  EXPECT_TRUE(after.BaseRoomUpGradeData.at(0).unLockde);
  EXPECT_EQ(player().GetSignDate(), (std::array<int32_t, 7>{1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(player().GetSecondEarning(), 12u);
  EXPECT_EQ(player().LoadTask(), tasks);
}

// Level 5 and the sign date are both set after the last SaveData. The restart brings back level 4
// and an unsigned first day, which shows that SetSignDate does not write to disk by itself.
TEST_F(ProfileTest, AValueSavedButNotWrittenIsLostAtTheNextStart) {
  player().Init(PlayerData::kSaveFile);
  player().my_GameData.NowLevel = 4;
  ASSERT_TRUE(player().SaveData());
  player().my_GameData.NowLevel = 5;
  player().SetSignDate({1, 0, 0, 0, 0, 0, 0});
  Restart();
  EXPECT_EQ(player().my_GameData.NowLevel, 4);
  EXPECT_EQ(player().GetSignDate()[0], 0);
}

TEST_F(ProfileTest, UnreadableSaveStartsFreshAndKeepsTheFileAside) {
  // The JSON breaks off in the middle of an object. Level 12 can still be seen in the text, but
  // nothing is salvaged from it: the profile starts at level 1.
  WriteSave("{\"GameData.dat\": {\"NowLevel\": 12, ");
  eng::LogCapture log;
  player().Init(PlayerData::kSaveFile);
  EXPECT_EQ(player().my_GameData.NowLevel, 1);
  EXPECT_GE(log.CountAt(eng::LogLevel::Warning) + log.CountAt(eng::LogLevel::Error), 1);
  bool keptAside = false;
  // Matches on the start of the name, so the test does not depend on what follows "corrupt" in it.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    keptAside |= entry.path().filename().string().starts_with("GameData.dat.corrupt");
  EXPECT_TRUE(keptAside);
  // The fresh profile saves over it and opens again.
  player().my_GameData.NowLevel = 2;
  ASSERT_TRUE(player().SaveData());
  Restart();
  EXPECT_EQ(player().my_GameData.NowLevel, 2);
}

// The second save leaves the first one behind as the backup. With the main file spoiled, the
// profile returns to level 6, so one save's worth of progress is lost and not the whole profile.
TEST_F(ProfileTest, UnreadableSaveFallsBackToTheLastGoodOne) {
  player().Init(PlayerData::kSaveFile);
  player().my_GameData.NowLevel = 6;
  ASSERT_TRUE(player().SaveData());
  player().my_GameData.NowLevel = 7;
  ASSERT_TRUE(player().SaveData());
  WriteSave("\x01\x02 not json");
  Restart();
  EXPECT_EQ(player().my_GameData.NowLevel, 6);
  EXPECT_EQ(player().store_file.LoadedFrom(), eng::KeyedStore::Source::Backup);
}

TEST_F(ProfileTest, ADeletedSaveIsRestoredFromItsBackupAndTheBackupOutlivesLaterSaves) {
  player().Init(PlayerData::kSaveFile);
  player().my_GameData.NowLevel = 7;
  ASSERT_TRUE(player().SetPropCount(PropType::Gold, "500"));
  ASSERT_TRUE(player().SetPropCount(PropType::Diamond, "30"));
  player().SetWeaponData(3, WeaponData(2, 1, 4));
  ASSERT_TRUE(player().SaveData());
  // The second save is needed: it turns the first one into the backup. Both hold the same values,
  // so the restored profile can be checked against level 7.
  ASSERT_TRUE(player().SaveData());
  std::filesystem::remove(SavePath());

  eng::LogCapture log;
  Restart();
  // A missing main file with a good backup is worth one warning, not an error, because nothing was
  // lost.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
  // Takes the player as const and reads counts with PeekPropCount, so the check cannot alter the
  // profile that is saved again below.
  auto restored = [](const PlayerData& p) {
    return p.my_GameData.NowLevel == 7 && p.PeekPropCount(PropType::Gold) == "500" &&
           p.PeekPropCount(PropType::Diamond) == "30" && p.GetWeaponById(3).Dmg == 2;
  };
  EXPECT_TRUE(restored(player()));
  // The game saves every second or so; none of those saves may turn the
  // good backup into something else.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(player().SaveData());
  // With the main file gone a second time, the values can come only from the backup, which shows
  // that the three saves left it good.
  std::filesystem::remove(SavePath());
  Restart();
  EXPECT_TRUE(restored(player()));
}

// One edited save. Level and gold are raw JSON so that a case can hold what the game would not
// write. The warnings list holds those expected on top of the diamond warning that every case
// gives.
struct HandEditCase {
  const char* what;
  nlohmann::json level;
  nlohmann::json gold;
  int32_t wantLevel;
  std::string wantGold;
  std::vector<std::string> warnings;
};

// GoogleTest finds this overload by the argument's type and shows the case name in its output
// instead of a dump of the struct.
void PrintTo(const HandEditCase& c, std::ostream* out) { *out << c.what; }

class HandEditedSaveTest : public ProfileTest, public ::testing::WithParamInterface<HandEditCase> {};

TEST_P(HandEditedSaveTest, ReadsTheSafeValueWithOneWarningNamingTheKey) {
  const HandEditCase& c = GetParam();
  nlohmann::json record = GameData{}.ToJson();
  record["NowLevel"] = c.level;
  // The outer key is the prop type as a number and the inner key is the sub id: 1 is gold, 2 is
  // diamond and 3 is weapon, so weapon 4 has a count of 12. Counts are stored as text.
  record["PropCountMap"] = {{"1", {{"0", c.gold}}}, {"2", {{"0", "abc"}}}, {"3", {{"4", "12"}}}};
  record["WeaponDatas"] = {{"4", {{"Dmg", 3}, {"Recoil", 2}, {"Speed", 1}}}};
  WriteSave(nlohmann::json{{"GameData.dat", record}}.dump());
  eng::LogCapture log;
  player().Init(PlayerData::kSaveFile);
  EXPECT_EQ(player().my_GameData.NowLevel, c.wantLevel);
  EXPECT_EQ(player().PeekPropCount(PropType::Gold), c.wantGold);
  // The diamond count is "abc" in every case; the rest of the profile stays.
  EXPECT_EQ(player().PeekPropCount(PropType::Diamond), "0");
  EXPECT_EQ(player().PeekPropCount(PropType::Weapon, 4), "12");
  EXPECT_EQ(player().GetWeaponById(4).Dmg, 3);
  std::vector<std::string> warnings{"GameData.dat: GameData.PropCountMap[2][0] \"abc\" is not a count of zero or more; using \"0\""};
  warnings.insert(warnings.end(), c.warnings.begin(), c.warnings.end());
  // The total must match exactly, so an extra warning about an intact field fails the test too.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), static_cast<int>(warnings.size()));
  for (const std::string& w : warnings) EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, w)) << w;
}

// The level range is tested at both edges: 51 is kept, while 52 and 0 give 1. A bad level falls
// back to the default and is not clamped to the nearest end, so 99999 does not unlock level 51.
// Gold "1e3" is refused rather than read as 1000, and the twenty nines are more than 64 bits can
// hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandEditedSaveTest,
    ::testing::Values(
        HandEditCase{"in range", 51, "250", 51, "250", {}},
        HandEditCase{"level 99999 and gold -5", 99999, "-5", 1, "0",
                     {"GameData.dat: GameData.NowLevel 99999 is outside 1..51; using 1",
                      "GameData.dat: GameData.PropCountMap[1][0] \"-5\" is not a count of zero or more; using \"0\""}},
        HandEditCase{"level 0", 0, "7", 1, "7", {"GameData.dat: GameData.NowLevel 0 is outside 1..51; using 1"}},
        HandEditCase{"level -3", -3, "7", 1, "7", {"GameData.dat: GameData.NowLevel -3 is outside 1..51; using 1"}},
        HandEditCase{"level 52", 52, "7", 1, "7", {"GameData.dat: GameData.NowLevel 52 is outside 1..51; using 1"}},
        HandEditCase{"gold 1e3", 3, "1e3", 3, "0",
                     {"GameData.dat: GameData.PropCountMap[1][0] \"1e3\" is not a count of zero or more; using \"0\""}},
        HandEditCase{"gold past the largest count", 3, "99999999999999999999", 3, "0",
                     {"GameData.dat: GameData.PropCountMap[1][0] \"99999999999999999999\" is not a count of zero or more; using \"0\""}}),
    [](const auto& info) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique: "level -3" becomes "level__3". The cast is there because isalnum is undefined for
      // negative char values.
      for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(ProfileTest, ASkinOrWeaponWithoutATableRowFallsBackOnceTheTablesHaveLoaded) {
  struct Case {
    int32_t skin, weapon;
    int32_t wantSkin, wantWeapon;
    int warnings;
  };
  // Small tables of their own in place of the shipped ones the fixture loads.
  Struct_Skin::DatasList.clear();
  // The list and the map are static and hold the same table, so both are cleared; rows left in
  // either could still make an id look valid.
  Struct_Skin::DatasMap.clear();
  Struct_Weapons::DatasList.clear();
  Struct_Weapons::DatasMap.clear();
  ParseTableText<Struct_Skin>("0#Recruit#0#60#1#0,180,0#0,-1,0#Player_Recruit#\n1#Ranger#0#65#1#0,180,0#0,-1,0#Player_Ranger#\n");
  ParseTableText<Struct_Weapons>("0#Pistol\n1#Rifle\n2#Shotgun\n");
  // The tables hold skins 0 and 1 and weapons 0 to 2. For skin 2 with weapon 3 both ids are
  // unknown, so both become 0 with two warnings. For skin -1 with weapon 1 only the skin is
  // replaced.
  for (const Case& c : {Case{1, 2, 1, 2, 0}, Case{2, 3, 0, 0, 2}, Case{-1, 1, 0, 1, 1}, Case{0, 999, 0, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.skin) + "/" + std::to_string(c.weapon));
    player().my_GameData.NowSkinId = c.skin;
    player().my_GameData.NowWeaponId = c.weapon;
    eng::LogCapture log;
    player().CheckIdsAgainstTables();
    EXPECT_EQ(player().my_GameData.NowSkinId, c.wantSkin);
    EXPECT_EQ(player().my_GameData.NowWeaponId, c.wantWeapon);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), c.warnings);
  }
  // With no weapon table loaded there is nothing to check against.
  Struct_Weapons::DatasList.clear();
  Struct_Weapons::DatasMap.clear();
  player().my_GameData.NowWeaponId = 9;
  player().CheckIdsAgainstTables();
  // An empty table must not count as "no such weapon", or a check made before the tables are
  // loaded would reset the player's choice to 0.
  EXPECT_EQ(player().my_GameData.NowWeaponId, 9);
  // The tables are static and outlive this test, so the small ones are removed before another test
  // can read them.
  ClearAllTables();
}

TEST_F(ProfileTest, AFieldOfTheWrongTypeKeepsItsDefaultAndTheRestLoads) {
  nlohmann::json record = GameData{}.ToJson();
  record["NowLevel"] = "twelve";
  // Gold sub id 1 holds a bare number where text is expected, so that entry is dropped and its
  // neighbour "250" stays. The key "x" is no prop type, so all that is under it goes.
  record["PropCountMap"] = {{"1", {{"0", "250"}, {"1", 17}}}, {"x", {{"0", "1"}}}};
  record["WeaponDatas"] = {{"2", {{"Dmg", 2}, {"Recoil", 3}, {"Speed", 4}}}, {"3", "broken"}};
  // The field is unsigned. It must read as 0, since a plain conversion of -5 would wrap round to a
  // huge amount of gold.
  record["onlineEarning"] = -5;
  record["isRewardAK"] = true;
  WriteSave(nlohmann::json{{"GameData.dat", record}}.dump());
  eng::LogCapture log;
  player().Init(PlayerData::kSaveFile);
  const GameData& d = player().my_GameData;
  EXPECT_EQ(d.NowLevel, 1);
  EXPECT_EQ(player().PeekPropCount(PropType::Gold), "250");
  EXPECT_EQ(d.PropCountMap.at(PropType::Gold).size(), 1u);
  EXPECT_TRUE(player().IsHaveWeapon(2));
  EXPECT_FALSE(player().IsHaveWeapon(3));
  EXPECT_EQ(d.onlineEarning, 0u);
  EXPECT_TRUE(d.isRewardAK);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GameData.dat: GameData.NowLevel is not a 32-bit integer; using 1"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GameData.dat: GameData.PropCountMap[1] cannot be read; dropped"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GameData.dat: GameData.PropCountMap[x] cannot be read; dropped"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GameData.dat: GameData.WeaponDatas[3] cannot be read; dropped"));
}

// One call of AddPropCount: the count before, the amount, whether it is accepted, the count after,
// and the exact sounds and task reports in order. A refused change expects both lists to be empty.
struct PropCase {
  const char* what;
  PropType type;
  int sub_id;
  const char* start;  // nullptr: no entry yet
  const char* amount;
  bool changed;
  std::string after;
  std::vector<std::string> sounds;
  std::vector<std::pair<TaskName, int64_t>> reports;
};

void PrintTo(const PropCase& c, std::ostream* out) { *out << c.what; }

class AddPropCountTest : public ProfileTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(AddPropCountTest, ChangesTheCountAndHasTheSideEffectsOfItsType) {
  const PropCase& c = GetParam();
  player().Init(PlayerData::kSaveFile);
  // SetPropCount makes no sound and sends no report, so the lists compared below hold just what
  // AddPropCount caused.
  if (c.start) player().SetPropCount(c.type, c.start, c.sub_id);
  eng::LogCapture log;
  EXPECT_EQ(player().AddPropCount(c.type, c.amount, c.sub_id), c.changed);
  EXPECT_EQ(player().GetPropCount(c.type, c.sub_id), c.after);
  EXPECT_EQ(sounds, c.sounds);
  EXPECT_EQ(reports, c.reports);
  // A refused change must log exactly one entry, either a warning or an error, so that it does not
  // pass unnoticed.
  if (!c.changed) EXPECT_EQ(log.CountAt(eng::LogLevel::Warning) + log.CountAt(eng::LogLevel::Error), 1);
}

// The highest count a prop can reach; a gain beyond it stops here instead of overflowing.
const int64_t kMax = std::numeric_limits<int64_t>::max();

// Spending reports the amount as a positive number: -100 gives UseGold 100. Adding zero succeeds
// without sound or report. In GoldPastTheTop there is room for only 7 more, so the count stops at
// the top, yet the report still says 100. Weapon 0 and skin 0 are counted but not reported as
// collected.
INSTANTIATE_TEST_SUITE_P(
    Props, AddPropCountTest,
    ::testing::Values(
        PropCase{"GainGold", PropType::Gold, 0, "250", "300", true, "550", {"GainGold"}, {{TaskName::CollectGolds, 300}}},
        PropCase{"SpendGold", PropType::Gold, 0, "250", "-100", true, "150", {"SpendGold"}, {{TaskName::UseGold, 100}}},
        PropCase{"SpendAllGold", PropType::Gold, 0, "250", "-250", true, "0", {"SpendGold"}, {{TaskName::UseGold, 250}}},
        PropCase{"GoldBelowZero", PropType::Gold, 0, "250", "-251", false, "250", {}, {}},
        PropCase{"GoldFromNothing", PropType::Gold, 0, nullptr, "-1", false, "0", {}, {}},
        PropCase{"GoldZero", PropType::Gold, 0, "250", "0", true, "250", {}, {}},
        PropCase{"GoldWithPlus", PropType::Gold, 0, "1", "+5", true, "6", {"GainGold"}, {{TaskName::CollectGolds, 5}}},
        PropCase{"GoldNotANumber", PropType::Gold, 0, "250", "abc", false, "250", {}, {}},
        PropCase{"GoldWithSpaces", PropType::Gold, 0, "250", " 7", false, "250", {}, {}},
        PropCase{"GoldFraction", PropType::Gold, 0, "250", "1.5", false, "250", {}, {}},
        PropCase{"GoldEmpty", PropType::Gold, 0, "250", "", false, "250", {}, {}},
        PropCase{"GoldPastTheTop", PropType::Gold, 0, "9223372036854775800", "100", true, std::to_string(kMax),
                 {"GainGold"}, {{TaskName::CollectGolds, 100}}},
        PropCase{"GainDiamonds", PropType::Diamond, 0, "10", "50", true, "60", {}, {}},
        PropCase{"SpendDiamonds", PropType::Diamond, 0, "60", "-40", true, "20", {"SpendGem"}, {{TaskName::UseDiamond, 40}}},
        PropCase{"DiamondsBelowZero", PropType::Diamond, 0, "20", "-21", false, "20", {}, {}},
        PropCase{"Score", PropType::Score, 0, "5", "20", true, "25", {}, {}},
        PropCase{"ScoreBelowZero", PropType::Score, 0, "5", "-6", false, "5", {}, {}},
        PropCase{"Weapon", PropType::Weapon, 7, nullptr, "1", true, "1", {}, {{TaskName::CollectGuns, 1}}},
        PropCase{"WeaponZero", PropType::Weapon, 0, nullptr, "1", true, "1", {}, {}},
        PropCase{"WeaponBelowZero", PropType::Weapon, 7, nullptr, "-1", false, "0", {}, {}},
        PropCase{"Skin", PropType::Skin, 3, nullptr, "1", true, "1", {}, {{TaskName::GetRole, 1}}},
        PropCase{"SkinZero", PropType::Skin, 0, nullptr, "1", true, "1", {}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProfileTest, SpendingBelowZeroIsLoggedWithTheCounts) {
  player().Init(PlayerData::kSaveFile);
  player().SetPropCount(PropType::Gold, "250", 0);
  eng::LogCapture log;
  player().AddPropCount(PropType::Gold, "-300", 0);
  // The signed amount is printed as it was passed in, so the line reads like the sum that failed:
  // 250 -300.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "PlayerData.AddPropCount Gold 0: 250 -300 would go below zero; nothing changed"));
}

TEST_F(ProfileTest, AddingAWeaponSelectsItAndKeepsItsLevelsWhenAddedAgain) {
  player().Init(PlayerData::kSaveFile);
  player().AddPropCount(PropType::Weapon, "1", 7);
  EXPECT_EQ(player().my_GameData.NowWeaponId, 7);
  WeaponData first = player().GetWeaponById(7);
  // The first copy creates the weapon's record at 1/1/1. Adding the weapon again must raise the
  // count and select it, but not reset the upgraded levels to these values.
  EXPECT_EQ((std::array{first.Dmg, first.Recoil, first.Speed}), (std::array{1, 1, 1}));
  player().SetWeaponData(7, WeaponData(4, 2, 3));
  player().my_GameData.NowWeaponId = 0;
  player().AddPropCount(PropType::Weapon, "1", 7);
  EXPECT_EQ(player().GetPropCount(PropType::Weapon, 7), "2");
  EXPECT_EQ(player().my_GameData.NowWeaponId, 7);
  EXPECT_EQ(player().GetWeaponById(7).Dmg, 4);

  // Weapon 0 is the exception: it gets neither selected nor a level record, so weapon 7 stays in
  // hand. Skin 0 is treated alike below and leaves skin 2 on.
  player().AddPropCount(PropType::Weapon, "1", 0);
  EXPECT_EQ(player().my_GameData.NowWeaponId, 7);
  EXPECT_FALSE(player().IsHaveWeapon(0));

  player().AddPropCount(PropType::Skin, "1", 2);
  EXPECT_EQ(player().my_GameData.NowSkinId, 2);
  player().AddPropCount(PropType::Skin, "1", 0);
  EXPECT_EQ(player().my_GameData.NowSkinId, 2);
}

// Unlike AddPropCount, this overwrites: 400 followed by 120 gives 120, not 520. A negative or
// unreadable value is refused and the old count stays.
TEST_F(ProfileTest, SetPropCountReplacesSilentlyButNeverBelowZero) {
  player().Init(PlayerData::kSaveFile);
  EXPECT_TRUE(player().SetPropCount(PropType::Gold, "400", 0));
  EXPECT_TRUE(player().SetPropCount(PropType::Gold, "120", 0));
  EXPECT_EQ(player().GetPropCount(PropType::Gold, 0), "120");
  eng::LogCapture log;
  EXPECT_FALSE(player().SetPropCount(PropType::Gold, "-1", 0));
  EXPECT_FALSE(player().SetPropCount(PropType::Gold, "lots", 0));
  EXPECT_EQ(player().GetPropCount(PropType::Gold, 0), "120");
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1);
}

TEST_F(ProfileTest, AListWithANumberThatIsNoDayReadsAsTheDefaultWithAWarning) {
  player().Init(PlayerData::kSaveFile);
  // One bad element rejects the whole list, even when the others are fine. The limits are those of
  // int32_t: 3000000000 and -2147483649 lie outside, while the last case holds the two extreme
  // values and must be read.
  const std::pair<const char*, bool> cases[] = {
      {"[1, 2, 3, 4, 5, 6, 7]", true},          {"[1, 2.5, 3]", false},
      {"[1, 47777777777777777777777]", false},  {"[1, 3000000000]", false},
      {"[1, -2147483649]", false},              {"[1, \"2\"]", false},
      {"{\"a\": 1}", false},                  {"[-2147483648, 2147483647]", true},
  };
  for (const auto& [text, readable] : cases) {
    SCOPED_TRACE(text);
    player().store_file.Set(PlayerData::signPath, nlohmann::json::parse(text));
    eng::LogCapture log;
    // The default {-1} equals none of the readable lists, so getting it back proves that the
    // stored list was refused.
    auto days = player().Load<std::vector<int32_t>>(PlayerData::signPath, {-1});
    EXPECT_EQ(days == std::vector<int32_t>{-1}, !readable);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), readable ? 0 : 1);
  }
}

TEST_F(ProfileTest, FirstLoginIsRecordedOncePerCalendarDay) {
  // 23:59:00 local on the install day.
  calendar->Set(test::kMorning + 14 * 3600 + 53 * 60 + 53, test::kChinaOffset);
  player().Init(PlayerData::kSaveFile);
  EXPECT_EQ(player().GetDayOfInstallation(), 0);
  ASSERT_TRUE(player().SaveData());
  Restart();
  // Init ran twice on the install day, before and after the restart, but day 0 is in the list
  // once.
  EXPECT_EQ(player().Load<std::vector<int32_t>>(PlayerData::today_first_login, {}), (std::vector<int32_t>{0}));

  // One minute later it is the next day locally.
  calendar->Set(test::kMorning + 14 * 3600 + 54 * 60 + 53, test::kChinaOffset);
  EXPECT_EQ(player().GetDayOfInstallation(), 1);
  // Asking also records the day, so the same question gives true the first time and false after
  // that. Callers have to keep the answer if they need it twice.
  EXPECT_TRUE(player().IsTodayFirstLogin(1));
  EXPECT_FALSE(player().IsTodayFirstLogin(1));
  EXPECT_EQ(player().Load<std::vector<int32_t>>(PlayerData::today_first_login, {}), (std::vector<int32_t>{0, 1}));

  // The same instant seen from a time zone where it is still the install day.
  calendar->Set(test::kMorning + 14 * 3600 + 54 * 60 + 53, 0);
  // It is 16:00 on the install day in this zone. Days are counted by local calendar date and not
  // by 24-hour spans, so changing the zone alone can turn day 1 back into day 0.
  EXPECT_EQ(player().GetDayOfInstallation(), 0);

  calendar->Set(test::kMorning + 40 * 86400, test::kChinaOffset);
  EXPECT_EQ(player().GetDayOfInstallation(), 40);
  // A clock set back before the install counts as the install day.
  calendar->Set(test::kMorning - 3 * 86400, test::kChinaOffset);
  EXPECT_EQ(player().GetDayOfInstallation(), 0);
}

TEST_F(ProfileTest, InstallTimeIsWrittenOnceAndReadBack) {
  player().Init(PlayerData::kSaveFile);
  EXPECT_EQ(player().Load<std::string>(PlayerData::install_time, ""), "2024-03-03T09:05:07+08:00");
  ASSERT_TRUE(player().SaveData());
  calendar->Set(test::kMorning + 5 * 86400, test::kChinaOffset);
  Restart();
  // The second start is five days later and must not replace the stored time, or the day count
  // would begin again at 0.
  EXPECT_EQ(player().Load<std::string>(PlayerData::install_time, ""), "2024-03-03T09:05:07+08:00");
  EXPECT_EQ(player().GetDayOfInstallation(), 5);
}

// The stored value is gold already in the pot, and the expected value is the whole pot after the
// absence, not just what was added.
struct OfflineCase {
  const char* what;
  int64_t awaySeconds;  // negative: the clock was set back
  uint64_t perSecond;
  uint64_t stored;
  uint64_t expected;
};

void PrintTo(const OfflineCase& c, std::ostream* out) { *out << c.what; }

class OfflineEarningTest : public ProfileTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineEarningTest, PaysForTheTimeAwayUpToTenMinutes) {
  const OfflineCase& c = GetParam();
  player().Init(PlayerData::kSaveFile);
  player().SaveSecondEarning(std::to_string(c.perSecond));
  // Notes the current time as the start of the absence, so it has to run before the clock is
  // moved. It keeps the rate saved just above, because that key already exists.
  player().RegistEarningData();
  player().my_GameData.offlineEarning = c.stored;
  calendar->Set(test::kMorning + c.awaySeconds, test::kChinaOffset);
  EXPECT_EQ(player().GetOfflineEarning(), c.expected);
}

// The limit of ten minutes' earnings applies to the whole pot. At 5 a second it is 600 * 5 = 3000,
// so 2990 stored plus 10 * 5 gives 3000 and not 3040. A clock set back adds nothing and leaves the
// stored gold alone. At the largest rate the product must stop at the top of uint64_t instead of
// wrapping.
INSTANTIATE_TEST_SUITE_P(
    Idle, OfflineEarningTest,
    ::testing::Values(OfflineCase{"TwentyMinutes", 20 * 60, 5, 50, 3000}, OfflineCase{"HundredSeconds", 100, 5, 50, 550},
                      OfflineCase{"JustReturned", 0, 5, 50, 50}, OfflineCase{"ClockSetBack", -3600, 5, 50, 50},
                      OfflineCase{"ClockSetBackFar", -400 * 86400, 5, 0, 0},
                      OfflineCase{"NoEarningsYet", 20 * 60, 0, 0, 0},
                      OfflineCase{"PotAlreadyFull", 10, 5, 2990, 3000},
                      OfflineCase{"HugeRateSaturates", 20 * 60, std::numeric_limits<uint64_t>::max(), 0,
                                  std::numeric_limits<uint64_t>::max()}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProfileTest, OfflineTimeCountsWholeSecondsFromTheLastNote) {
  player().Init(PlayerData::kSaveFile);
  player().SaveSecondEarning("2");
  player().RegistEarningData();
  engine.RunFrames(59);  // 0.983 s on the fixed step
  EXPECT_EQ(player().GetOfflineEarning(), 0u);
  engine.RunFrames(1);
  EXPECT_EQ(player().GetOfflineEarning(), 2u);
  player().SaveOfflineTime();
  // The new note restarts the count. The 2 returned before was only computed and never put into
  // offlineEarning, so a caller that wants to keep it must store it before noting the time.
  EXPECT_EQ(player().GetOfflineEarning(), 0u);
}

TEST_F(ProfileTest, RegisteringEarningsCreatesTheKeysOnceAndSaves) {
  player().Init(PlayerData::kSaveFile);
  player().RegistEarningData();
  EXPECT_EQ(player().Load<std::string>(PlayerData::secEarning, ""), "0");
  std::string noted = player().Load<std::string>(PlayerData::offline_time, "");
  EXPECT_FALSE(noted.empty());
  player().SaveSecondEarning("9");
  calendar->Set(test::kMorning + 50, test::kChinaOffset);
  // Fifty seconds later the call finds both keys and leaves them alone. If it wrote the time
  // again, the earnings since the first note would be lost.
  player().RegistEarningData();
  EXPECT_EQ(player().GetSecondEarning(), 9u);
  EXPECT_EQ(player().Load<std::string>(PlayerData::offline_time, ""), noted);
  // The test never calls SaveData, so the rate of 9 survives the restart only because
  // RegistEarningData saves the profile itself.
  Restart();
  EXPECT_EQ(player().GetSecondEarning(), 9u);
}

}  // namespace
}  // namespace qb
