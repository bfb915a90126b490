/*
 * Checks the game's loaded config tables against rules the loader does not enforce, and gathers
 * what it finds in one report. CheckTables loads a folder and reads the raw texts, then
 * CheckLoadedTables runs a pass over the raw cells followed by rules over the typed rows. Those
 * rules read the shared static row lists, so the tables must be loaded before they run. A Checker
 * passed to each rule function appends problems to the report in the order found. The upgrade
 * grouping is checked before the weapons, because the weapon limits are measured against it.
 */
#include "game/config/TableCheck.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "game/config/CsvCells.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/config/WeaponUpData.h"

namespace qb {

namespace {

// Levels and rooms must match their counts exactly; the weapon, sign-in day and wheel counts are
// lower limits, so extra rows there pass.
constexpr std::size_t kLevelCount = 51;
constexpr std::size_t kMinWeapons = 8;
constexpr std::size_t kSignInDays = 7;
constexpr std::size_t kWheelSlots = 8;
constexpr std::size_t kRooms = 9;
constexpr uint32_t kBossEnemyLevel = 1000;
// The level target "use the AK" is met with weapon 11 equipped.
constexpr uint32_t kAkWeaponId = 11;
// CheckShop uses this list both ways: a diamond pack of another size is reported, and so is a size
// listed here that no row sells.
constexpr uint32_t kDiamondPacks[] = {300, 700, 1200};

// Shared by targets and tasks. 0 is not a code here, so CheckSkillsSkinsTargets allows it
// separately for targets while CheckTasks reports it.
bool IsTaskNameCode(uint32_t code) { return (code >= 1 && code <= 15) || (code >= 100 && code <= 104); }

// Writes problems into a report it does not own, which must outlive it. Because it appends
// directly, a caller can compare problems.size() before and after a rule to learn whether that
// rule found anything. The helpers report and carry on, so one bad cell does not hide the next.
class Checker {
 public:
  explicit Checker(TableReport& report) : report_(report) {}

  void Add(const char* file, std::size_t rowIndex, std::string column, std::string message) {
    // Callers pass the 0-based index and the report stores it 1-based, so index 0 becomes row 1.
    // That keeps 0 free to mean the whole table, as AddTable uses it.
    report_.problems.push_back(
        TableProblem{file, static_cast<uint32_t>(rowIndex + 1), std::move(column), std::move(message)});
  }
  void AddTable(const char* file, std::string column, std::string message) {
    report_.problems.push_back(TableProblem{file, 0, std::move(column), std::move(message)});
  }

  // Items of an integer list cell; a bad item is reported and left out.
  std::vector<int64_t> IntItems(const char* file, std::size_t row, const char* column, const std::string& text,
                                char separator = ',') {
    // The result can be shorter than the list in the cell, and later values then move down:
    // "4,x,7" gives 4 and 7. Callers that need the number of items written in the cell must count
    // SplitList's result instead.
    std::vector<int64_t> values;
    for (const std::string& item : SplitList(text, separator)) {
      auto value = TryParseInt32(item);
      if (!value) {
        Add(file, row, column, "item \"" + item + "\" of \"" + text + "\" is not a number");
        continue;
      }
      values.push_back(*value);
    }
    return values;
  }

  void FloatTriple(const char* file, std::size_t row, const char* column, const std::string& text) {
    auto items = SplitList(text, ',');
    bool numbers = std::all_of(items.begin(), items.end(), [](const std::string& s) { return TryParseFloat(s); });
    // One message covers both a wrong count and an unreadable number, so a bad cell is reported
    // once however many items fail.
    if (items.size() != 3 || !numbers) Add(file, row, column, "\"" + text + "\" is not three numbers joined by \",\"");
  }

  void NotEmpty(const char* file, std::size_t row, const char* column, const std::string& text) {
    if (text.empty()) Add(file, row, column, "is empty");
  }

  // Ids are 0-based row positions in the target table, so with 12 rows 0 to 11 pass and 12 is
  // reported.
  void Id(const char* file, std::size_t row, const char* column, int64_t id, std::size_t count, const char* target,
          const char* what) {
    // The negative test must come first: cast to size_t, a negative id would turn into a huge
    // number. The signed 64-bit parameter holds both the signed list items and the unsigned 32-bit
    // ids without loss.
    if (id < 0 || static_cast<std::size_t>(id) >= count) {
      Add(file, row, column,
          std::string(what) + " " + std::to_string(id) + " has no row in " + target + " (" + std::to_string(count) +
              " rows)");
    }
  }

  void AtLeast(const char* file, std::size_t count, std::size_t needed, const char* what) {
    if (count < needed) {
      AddTable(file, "", std::to_string(needed) + " " + what + " needed, found " + std::to_string(count));
    }
  }

 private:
  TableReport& report_;
};

// Rows shorter than the table, cells past its end and number cells that do
// not read: the loader forgives all three silently, so only this pass sees them.
void CheckRawCells(Checker& c, const TableInfo& table, const std::string& text) {
  std::vector<CSVRow> rows = ParseCSV(text);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CSVRow& row = rows[i];
    // A row without cells is skipped, so a blank line is not reported as a short row.
    if (row.empty()) continue;
    if (row.size() < table.columnCount) {
      // The number of cells in a short row is also the index of the first missing column: with 5
      // cells, columns[5] is the sixth and first absent one. The size test above keeps the index
      // in range.
      c.Add(table.file, i, table.columns[row.size()],
            "row has " + std::to_string(row.size()) + " cells, the table has " + std::to_string(table.columnCount) +
                " columns");
    }
    for (std::size_t k = table.columnCount; k < row.size(); ++k) {
      // One empty cell after the last column is the writer's trailing "#".
      if (!row[k].empty()) {
        // Only the first filled cell past the end is reported, so a row with many extra cells
        // gives one problem. k is 0-based and the message counts cells from 1.
        c.Add(table.file, i, "", "cell " + std::to_string(k + 1) + " \"" + row[k] + "\" is past the last column " +
                                     table.columns[table.columnCount - 1]);
        break;
      }
    }
    // Stops at the shorter of row and table, so cells missing from a short row are not reported a
    // second time as unreadable.
    for (std::size_t k = 0; k < table.columnCount && k < row.size(); ++k) {
      bool ok = true;
      // The parsers are used only as tests and their values are dropped. Text columns accept
      // anything here; list cells are taken apart later by the rule functions.
      switch (table.columnKinds[k]) {
        case ColumnKind::UInt32: ok = TryParseUInt32(row[k]).has_value(); break;
        case ColumnKind::UInt64: ok = TryParseUInt64(row[k]).has_value(); break;
        case ColumnKind::Float: ok = TryParseFloat(row[k]).has_value(); break;
        case ColumnKind::Text: break;
      }
      if (!ok) c.Add(table.file, i, table.columns[k], "\"" + row[k] + "\" is not a number of the column's kind");
    }
  }
}

// A boss level names a single enemy level of 1000 or more. "1000" counts as a boss, while
// "1000,1001" has a comma and is treated as an ordinary level.
bool IsBossEnemyLevel(const std::string& text) {
  return text.find(',') == std::string::npos && ParseInt32(text) >= static_cast<int32_t>(kBossEnemyLevel);
}

// Checks each level row by itself first, then compares its difficulty with earlier rows. Boss and
// ordinary levels form two separate sequences, so an ordinary level after a boss is not seen as a
// drop from the boss's high number.
void CheckLevels(Checker& c) {
  const char* file = Struct_Level::kFile;
  const auto& levels = Struct_Level::DatasList;
  if (levels.size() != kLevelCount) {
    c.AddTable(file, "", std::to_string(kLevelCount) + " levels needed, found " + std::to_string(levels.size()));
  }
  // location_style is matched against the stage values found in the location rows, not against a
  // row position as the other references are. A set is enough, since several rows may share a
  // stage.
  std::set<uint32_t> stages;
  for (const auto& location : Struct_Location::DatasList) stages.insert(location->stage);
  const std::size_t weapons = Struct_Weapons::Count();

  // Both stay empty until a first level of their kind is seen, so that level has nothing to fall
  // below.
  std::optional<std::pair<int64_t, uint32_t>> lastOrdinary;  // highest enemy level, hit rate
  std::optional<int64_t> lastBoss;
  std::size_t lastOrdinaryRow = 0, lastBossRow = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Struct_Level& level = *levels[i];
    auto pieces = SplitList(level.compose, ',');
    for (const std::string& piece : pieces) {
      if (piece.empty()) {
        c.Add(file, i, "compose", "\"" + level.compose + "\" has an empty map name");
        // One report is enough for the cell, even with several empty names.
        break;
      }
    }
    auto enemyLevels = c.IntItems(file, i, "enemy_level", level.enemy_level);
    auto teams = c.IntItems(file, i, "enemyTeam_id", level.enemyTeam_id);
    // Counts the raw items rather than enemyLevels, which leaves out unreadable ones. Otherwise a
    // bad item would also be reported as a missing one. More items than maps is allowed.
    if (SplitList(level.enemy_level, ',').size() < pieces.size()) {
      c.Add(file, i, "enemy_level",
            std::to_string(SplitList(level.enemy_level, ',').size()) + " enemy levels for " +
                std::to_string(pieces.size()) + " maps");
    }
    if (SplitList(level.enemyTeam_id, ',').size() < pieces.size()) {
      c.Add(file, i, "enemyTeam_id",
            std::to_string(SplitList(level.enemyTeam_id, ',').size()) + " enemy teams for " +
                std::to_string(pieces.size()) + " maps");
    }
    for (int64_t e : enemyLevels) c.Id(file, i, "enemy_level", e, Struct_Enemylevel::Count(), Struct_Enemylevel::kFile, "enemy level");
    for (int64_t t : teams) c.Id(file, i, "enemyTeam_id", t, Struct_EnemyTeam::Count(), Struct_EnemyTeam::kFile, "enemy team");
    if (!stages.count(level.location_style)) {
      c.Add(file, i, "location_style",
            "location style " + std::to_string(level.location_style) + " has no stage in " + Struct_Location::kFile);
    }
    c.Id(file, i, "weapon_id", level.weapon_id, weapons, Struct_Weapons::kFile, "weapon");
    c.Id(file, i, "gift_id", level.gift_id, Struct_BalloonGift::Count(), Struct_BalloonGift::kFile, "balloon gift");
    // 0 and 999 are skipped as naming no weapon. Values from 1000 up carry the weapon position
    // plus 1000, so 1005 is checked as weapon 5, while 5 is checked as it stands.
    uint32_t push = level.Push_a;
    if (push != 0 && push != 999) {
      c.Id(file, i, "Push_a", push >= 1000 ? push - 1000 : push, weapons, Struct_Weapons::kFile, "offered weapon");
    }
    if (level.Hit_rate > 99) c.Add(file, i, "Hit_rate", "hit rate " + std::to_string(level.Hit_rate) + " is above 99");
    if (level.reward_times < 1) c.Add(file, i, "reward_times", "the advert multiplier must be at least 1");
    if (level.progress > 100) c.Add(file, i, "progress", "progress is above 100");
    c.NotEmpty(file, i, "light", level.light);
    c.NotEmpty(file, i, "ui_left_icon", level.ui_left_icon);

    // With no readable enemy level there is nothing to compare, and both enemyLevels[0] and the
    // dereferenced max_element below need at least one item. The earlier ordinary or boss level
    // then stays the one to compare with.
    if (enemyLevels.empty()) continue;
    if (IsBossEnemyLevel(level.enemy_level)) {
      // A boss cell has no comma, so item 0 is its only value. Equal levels pass; only a fall is
      // reported.
      if (lastBoss && enemyLevels[0] < *lastBoss) {
        c.Add(file, i, "enemy_level",
              "boss enemy level " + std::to_string(enemyLevels[0]) + " falls below " + std::to_string(*lastBoss) +
                  " of level " + std::to_string(lastBossRow + 1));
      }
      lastBoss = enemyLevels[0];
      lastBossRow = i;
      // Bosses leave before the ordinary comparison, so their hit rate is neither checked for a
      // fall nor used as the mark for later levels.
      continue;
    }
    // A level may mix enemy levels, and its hardest one stands for it: "3,7,5" counts as 7.
    int64_t highest = *std::max_element(enemyLevels.begin(), enemyLevels.end());
    if (lastOrdinary) {
      if (highest < lastOrdinary->first) {
        c.Add(file, i, "enemy_level",
              "highest enemy level " + std::to_string(highest) + " falls below " + std::to_string(lastOrdinary->first) +
                  " of level " + std::to_string(lastOrdinaryRow + 1));
      }
      if (level.Hit_rate < lastOrdinary->second) {
        c.Add(file, i, "Hit_rate",
              "hit rate " + std::to_string(level.Hit_rate) + " falls below " + std::to_string(lastOrdinary->second) +
                  " of level " + std::to_string(lastOrdinaryRow + 1));
      }
    }
    // Updated even after a fall, so each level is compared with the ordinary one just before it
    // and not with the highest so far. Highest levels of 5, 3, 4 give one problem, at 3; 4 is fine
    // after 3.
    lastOrdinary = std::make_pair(highest, level.Hit_rate);
    lastOrdinaryRow = i;
  }
}

// Follows the references from team to enemy, from enemy to gun group, from gun group to enemy
// weapon and from there to the weapons table. Each link is checked where it is stored, so a broken
// one is reported in the table that holds it.
void CheckEnemies(Checker& c) {
  for (std::size_t i = 0; i < Struct_Location::Count(); ++i) {
    const auto& row = *Struct_Location::DatasList[i];
    c.NotEmpty(Struct_Location::kFile, i, "ground_name", row.ground_name);
    c.NotEmpty(Struct_Location::kFile, i, "skybox_name", row.skybox_name);
    c.NotEmpty(Struct_Location::kFile, i, "transport", row.transport);
  }
  for (std::size_t i = 0; i < Struct_Enemy::Count(); ++i) {
    const auto& row = *Struct_Enemy::DatasList[i];
    c.NotEmpty(Struct_Enemy::kFile, i, "res_name", row.res_name);
    c.Id(Struct_Enemy::kFile, i, "gunGroup_id", row.gunGroup_id, Struct_GunGroup::Count(), Struct_GunGroup::kFile,
         "gun group");
  }
  for (std::size_t i = 0; i < Struct_EnemyTeam::Count(); ++i) {
    const auto& row = *Struct_EnemyTeam::DatasList[i];
    for (int64_t e : c.IntItems(Struct_EnemyTeam::kFile, i, "enemy_id", row.enemy_id)) {
      c.Id(Struct_EnemyTeam::kFile, i, "enemy_id", e, Struct_Enemy::Count(), Struct_Enemy::kFile, "enemy");
    }
  }
  for (std::size_t i = 0; i < Struct_GunGroup::Count(); ++i) {
    const auto& row = *Struct_GunGroup::DatasList[i];
    for (int64_t g : c.IntItems(Struct_GunGroup::kFile, i, "gun_id", row.gun_id)) {
      c.Id(Struct_GunGroup::kFile, i, "gun_id", g, Struct_EnemyWeapons::Count(), Struct_EnemyWeapons::kFile,
           "enemy weapon");
    }
  }
  const char* file = Struct_EnemyWeapons::kFile;
  for (std::size_t i = 0; i < Struct_EnemyWeapons::Count(); ++i) {
    const auto& row = *Struct_EnemyWeapons::DatasList[i];
    c.Id(file, i, "weapon_id", row.weapon_id, Struct_Weapons::Count(), Struct_Weapons::kFile, "weapon");
    // The shared weapon set-up also reads the weapons row at the enemy
    // weapon's own position.
    if (i >= Struct_Weapons::Count()) {
      c.Add(file, i, "", "enemy weapon " + std::to_string(i) + " needs a row at the same position in weapons.csv");
    }
    // Called only for its reports; the values themselves are not limited here.
    c.IntItems(file, i, "attack", row.attack);
    for (const std::string& item : SplitList(row.fireSpeed, ',')) {
      if (!TryParseFloat(item)) c.Add(file, i, "fireSpeed", "item \"" + item + "\" of \"" + row.fireSpeed + "\" is not a number");
    }
  }
}

// Rows grouped by class 1, 2, ...; inside a class types 1, 2, 3; inside a type
// levels 1, 2, ...
void CheckUpgradeGrouping(Checker& c) {
  const char* file = Struct_upgradeconfig::kFile;
  const auto& rows = Struct_upgradeconfig::DatasList;
  if (rows.empty()) {
    c.AddTable(file, "", "the upgrade table is empty");
    return;
  }
  const Struct_upgradeconfig* previous = nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = *rows[i];
    if (previous == nullptr || row.Firearm_model != previous->Firearm_model) {
      uint32_t expected = previous == nullptr ? 1 : previous->Firearm_model + 1;
      // A new class means the old one is finished, so its last type must be 3. The problem belongs
      // to the old class's last row, hence i - 1, and the walk goes on because the new class can
      // still be judged.
      if (previous != nullptr && previous->type != 3) {
        c.Add(file, i - 1, "type", "class " + std::to_string(previous->Firearm_model) + " ends at type " +
                                       std::to_string(previous->type) + ", not 3");
      }
      if (row.Firearm_model != expected) {
        c.Add(file, i, "Firearm_model",
              "class " + std::to_string(row.Firearm_model) + " where class " + std::to_string(expected) + " is due");
        return;
      }
      if (row.type != 1) {
        c.Add(file, i, "type", "class " + std::to_string(row.Firearm_model) + " starts at type " + std::to_string(row.type));
        return;
      }
    } else if (row.type != previous->type) {
      // Inside a class the type may only rise by one, so 1 to 3 or 2 to 1 stops the walk. Type 4
      // after 3 passes here, but is reported when the class ends at a type other than 3.
      if (row.type != previous->type + 1) {
        c.Add(file, i, "type", "type " + std::to_string(row.type) + " follows type " + std::to_string(previous->type));
        return;
      }
    }
    // Levels start again at 1 whenever the class or the type changes; otherwise they must follow
    // the previous row without gaps or repeats.
    bool newList = previous == nullptr || row.Firearm_model != previous->Firearm_model || row.type != previous->type;
    uint32_t expectedLevel = newList ? 1 : previous->level + 1;
    if (row.level != expectedLevel) {
      c.Add(file, i, "level", "level " + std::to_string(row.level) + " where level " + std::to_string(expectedLevel) + " is due");
      return;
    }
    previous = &row;
  }
  // The last class has no following row to trigger the check in the loop. The empty table returned
  // earlier, so previous is set here.
  if (previous->type != 3) {
    c.Add(file, rows.size() - 1, "type",
          "class " + std::to_string(previous->Firearm_model) + " ends at type " + std::to_string(previous->type) + ", not 3");
  }
}

// groupingOk tells whether CheckUpgradeGrouping found nothing. When it is false the limits are
// still checked for form, but not against the highest levels, which would come from a broken
// grouping.
void CheckWeapons(Checker& c, bool groupingOk) {
  const char* file = Struct_Weapons::kFile;
  c.AtLeast(file, Struct_Weapons::Count(), kMinWeapons, "weapons");
  WeaponUpData grouping;
  grouping.ResolveTable();
  static const std::set<std::string> kShakeTypes = {"NONE", "HORIZONTAL", "VERTICAL", "ALL"};
  for (std::size_t i = 0; i < Struct_Weapons::Count(); ++i) {
    const auto& row = *Struct_Weapons::DatasList[i];
    // Other tables refer to weapons by row position, so weapon_id has to equal its own index for
    // both to mean the same weapon.
    if (row.weapon_id != i) {
      c.Add(file, i, "weapon_id", "weapon_id " + std::to_string(row.weapon_id) + " at position " + std::to_string(i));
    }
    c.NotEmpty(file, i, "weapon_name", row.weapon_name);
    c.NotEmpty(file, i, "prefab_name", row.prefab_name);
    c.NotEmpty(file, i, "FireAudio", row.FireAudio);
    c.NotEmpty(file, i, "AimName", row.AimName);
    if (row.b_count < 1) c.Add(file, i, "b_count", "a burst needs at least one shot");
    if (row.maxBulletNmb < 1) c.Add(file, i, "maxBulletNmb", "the magazine is empty");
    if (!kShakeTypes.count(row.shakeType)) c.Add(file, i, "shakeType", "\"" + row.shakeType + "\" is not a shake type");
    c.FloatTriple(file, i, "warehouse_roration", row.warehouse_roration);
    c.FloatTriple(file, i, "warehouse_position", row.warehouse_position);
    c.FloatTriple(file, i, "gift_roration", row.gift_roration);
    c.FloatTriple(file, i, "gift_position", row.gift_position);
    // Classes count from 1, so with 4 entries in weaponList 1 to 4 pass. A class outside that has
    // no highest levels to compare with, so the limit checks are skipped.
    if (row.Firearm_model < 1 || row.Firearm_model > grouping.weaponList.size()) {
      c.Add(file, i, "Firearm_model",
            "weapon class " + std::to_string(row.Firearm_model) + " has no upgrades in " + Struct_upgradeconfig::kFile);
      continue;
    }
    // Three levels for damage, recoil and speed, in that order: "10_5_8" limits damage to 10,
    // recoil to 5 and speed to 8.
    auto limits = c.IntItems(file, i, "upgrades_limit", row.upgrades_limit, '_');
    // An unreadable item was already reported and dropped, so it leads here too. Going on needs
    // exactly three values, since the loop below indexes all of them.
    if (limits.size() != 3) {
      c.Add(file, i, "upgrades_limit", "\"" + row.upgrades_limit + "\" is not three levels joined by \"_\"");
      continue;
    }
    if (!groupingOk) continue;
    static const char* kLines[] = {"damage", "recoil", "speed"};
    // t is the 1-based upgrade type as the table stores it, so limits and kLines are read at t -
    // 1. A limit equal to the highest level of that type is allowed.
    for (int t = 1; t <= 3; ++t) {
      int max = grouping.GetMaxLevel(static_cast<int>(row.Firearm_model), t);
      if (limits[t - 1] < 1 || limits[t - 1] > max) {
        c.Add(file, i, "upgrades_limit",
              std::string(kLines[t - 1]) + " limit " + std::to_string(limits[t - 1]) + " is outside 1.." +
                  std::to_string(max) + " of class " + std::to_string(row.Firearm_model));
      }
    }
  }
}

void CheckSkillsSkinsTargets(Checker& c) {
  c.AtLeast(Struct_Skills::kFile, Struct_Skills::Count(), 3, "skills (lock and kill, restore health, invincible)");
  const char* file = Struct_Skin::kFile;
  c.AtLeast(file, Struct_Skin::Count(), 1, "skins");
  for (std::size_t i = 0; i < Struct_Skin::Count(); ++i) {
    const auto& row = *Struct_Skin::DatasList[i];
    c.Id(file, i, "skill_id", row.skill_id, Struct_Skills::Count(), Struct_Skills::kFile, "skill");
    if (row.blood <= 0) c.Add(file, i, "blood", "the soldier needs health above 0");
    c.FloatTriple(file, i, "roration", row.roration);
    c.FloatTriple(file, i, "position", row.position);
    c.NotEmpty(file, i, "prefab_name", row.prefab_name);
  }
  file = Struct_PrizeTarget::kFile;
  c.AtLeast(file, Struct_PrizeTarget::Count(), 3, "prize targets (normal, pop-up, treasure)");
  for (std::size_t i = 0; i < Struct_PrizeTarget::Count(); ++i) {
    const auto& row = *Struct_PrizeTarget::DatasList[i];
    auto items = SplitList(row.reward, ',');
    // Rewards are flat pairs such as "Gold,100,Diamond,5". The even count tested here is what
    // keeps items[k + 1] in range in the loop below.
    if (row.reward.empty() || items.size() % 2 != 0) {
      c.Add(file, i, "reward", "\"" + row.reward + "\" is not name,amount pairs");
    } else {
      for (std::size_t k = 0; k < items.size(); k += 2) {
        if (items[k] != "Gold" && items[k] != "Diamond") c.Add(file, i, "reward", "\"" + items[k] + "\" is not Gold or Diamond");
        if (!TryParseUInt32(items[k + 1])) c.Add(file, i, "reward", "amount \"" + items[k + 1] + "\" is not a number");
      }
    }
    if (row.blood <= 0) c.Add(file, i, "blood", "a target needs hit points above 0");
  }
  file = Struct_Target::kFile;
  for (std::size_t i = 0; i < Struct_Target::Count(); ++i) {
    const auto& row = *Struct_Target::DatasList[i];
    // Levels are named from 1 here, unlike the 0-based ids, so the level count itself is valid and
    // 0 is not.
    if (row.level < 1 || row.level > Struct_Level::Count()) {
      c.Add(file, i, "level", "level " + std::to_string(row.level) + " is not a level of " + Struct_Level::kFile);
    }
    if (row.type != 0 && !IsTaskNameCode(row.type)) c.Add(file, i, "type", std::to_string(row.type) + " is not a task name");
    // The id is a position, so having weapon 11 takes at least 12 rows; with 11 rows the last
    // position is 10.
    if (row.type == 100 && Struct_Weapons::Count() <= kAkWeaponId) {
      c.Add(file, i, "type", "the AK target needs weapon " + std::to_string(kAkWeaponId));
    }
    if (row.prop_id != 1 && row.prop_id != 2) c.Add(file, i, "prop_id", "a target pays gold (1) or diamonds (2)");
    c.NotEmpty(file, i, "taskcontent", row.taskcontent);
    c.NotEmpty(file, i, "icon", row.icon);
  }
}

// sub_id is the shop tab and decides which other columns matter: 1 weapons, 2 skins, 3 diamond
// packs, 4 bundles listed in discount. The pack sizes seen are gathered on the way and compared
// with kDiamondPacks after the loop.
void CheckShop(Checker& c) {
  const char* file = Struct_Shop::kFile;
  std::set<uint32_t> packs;
  for (std::size_t i = 0; i < Struct_Shop::Count(); ++i) {
    const auto& row = *Struct_Shop::DatasList[i];
    if (row.currency_type < 1 || row.currency_type > 4) {
      c.Add(file, i, "currency_type", std::to_string(row.currency_type) + " is not a way to pay (1 to 4)");
    }
    c.NotEmpty(file, i, "icon_path", row.icon_path);
    switch (row.sub_id) {
      case 1:
      case 2: {
        bool weapon = row.sub_id == 1;
        uint32_t prop = weapon ? 3 : 4;
        if (row.prop_id != prop) c.Add(file, i, "prop_id", "the tab grants prop " + std::to_string(prop));
        c.Id(file, i, "config_id", row.config_id, weapon ? Struct_Weapons::Count() : Struct_Skin::Count(),
             weapon ? Struct_Weapons::kFile : Struct_Skin::kFile, weapon ? "weapon" : "skin");
        // The range test comes first so that the row lookup is never made with a config_id past
        // the end, which Id has already reported.
        if (weapon && row.config_id < Struct_Weapons::Count() &&
            Struct_Weapons::DatasList[row.config_id]->weapon_name != row.name) {
          c.Add(file, i, "name", "\"" + row.name + "\" is not the name of weapon " + std::to_string(row.config_id));
        }
        if (row.currency_type == 3) c.Add(file, i, "currency_type", "weapons and skins are not sold for money");
        c.NotEmpty(file, i, "model_path", row.model_path);
        c.FloatTriple(file, i, "roration", row.roration);
        c.FloatTriple(file, i, "position", row.position);
        break;
      }
      case 3:
        if (row.currency_type != 3) c.Add(file, i, "currency_type", "diamond packs are paid with money (3)");
        if (std::find(std::begin(kDiamondPacks), std::end(kDiamondPacks), row.get_count) == std::end(kDiamondPacks)) {
          c.Add(file, i, "get_count", std::to_string(row.get_count) + " diamonds is not a store product");
        }
        packs.insert(row.get_count);
        if (row.cash_price <= 0) c.Add(file, i, "cash_price", "a pack needs a price");
        break;
      case 4:
        // Entries are separated by ";" and their parts by "_": "3_5_1" grants prop type 3, weapon
        // 5, once.
        for (const std::string& entry : SplitList(row.discount, ';')) {
          auto parts = c.IntItems(file, i, "discount", entry, '_');
          // Both counts are needed. "3_x_1" splits into three parts but yields only two numbers,
          // while "3_x_5_1" yields three numbers from four parts and would be read with its parts
          // shifted.
          if (SplitList(entry, '_').size() != 3 || parts.size() != 3) {
            c.Add(file, i, "discount", "entry \"" + entry + "\" is not prop type_sub id_count");
            continue;
          }
          if (parts[0] < 1 || parts[0] > 4) c.Add(file, i, "discount", "entry \"" + entry + "\" has no prop type 1 to 4");
          // The middle part is a row position only for weapons (3) and skins (4); for types 1 and
          // 2 it is not checked.
          if (parts[0] == 3) c.Id(file, i, "discount", parts[1], Struct_Weapons::Count(), Struct_Weapons::kFile, "weapon");
          if (parts[0] == 4) c.Id(file, i, "discount", parts[1], Struct_Skin::Count(), Struct_Skin::kFile, "skin");
          if (parts[2] < 1) c.Add(file, i, "discount", "entry \"" + entry + "\" grants nothing");
        }
        break;
      default:
        c.Add(file, i, "sub_id", std::to_string(row.sub_id) + " is not a shop tab (1 to 4)");
    }
  }
  // A size that no row offers has no row to point at, so it is reported against the table as a
  // whole.
  for (uint32_t pack : kDiamondPacks) {
    if (!packs.count(pack)) c.AddTable(file, "get_count", "no diamond pack of " + std::to_string(pack));
  }
}

void CheckTasks(Checker& c) {
  const char* file = Struct_Task::kFile;
  // Maps task name and type to the index of the first row that uses the pair.
  std::map<std::pair<uint32_t, uint32_t>, std::size_t> registered;
  for (std::size_t i = 0; i < Struct_Task::Count(); ++i) {
    const auto& row = *Struct_Task::DatasList[i];
    if (row.sub_id != 4) {
      c.Add(file, i, "sub_id", "task type " + std::to_string(row.sub_id) + " is not an achievement (4); the task screen cannot show it");
    }
    if (!IsTaskNameCode(row.type)) c.Add(file, i, "type", std::to_string(row.type) + " is not a task name");
    // emplace leaves an existing entry alone, so on a repeat the iterator points at the first row
    // with that pair. If index 1 and index 4 share a pair, row 5 is reported as already registered
    // by row 2.
    auto [at, inserted] = registered.emplace(std::make_pair(row.type, row.sub_id), i);
    if (!inserted) {
      c.Add(file, i, "type", "task name " + std::to_string(row.type) + " with type " + std::to_string(row.sub_id) +
                                 " is already registered by row " + std::to_string(at->second + 1));
    }
    if (row.needCount < 1) c.Add(file, i, "needCount", "a task needs a target above 0");
    if (row.prop_id != 1 && row.prop_id != 2) c.Add(file, i, "prop_id", "a task pays gold (1) or diamonds (2)");
    c.NotEmpty(file, i, "taskName", row.taskName);
  }
}

void CheckRewards(Checker& c) {
  const char* file = Struct_dailyconfig::kFile;
  c.AtLeast(file, Struct_dailyconfig::Count(), kSignInDays, "sign-in days");
  for (std::size_t i = 0; i < Struct_dailyconfig::Count(); ++i) {
    const auto& row = *Struct_dailyconfig::DatasList[i];
    // coinnum changes its meaning with type: for a weapon day it is a position in the weapons
    // table, where 0 is valid, and for gold or diamonds it is the amount, where 0 is reported.
    if (row.type == 3) {
      c.Id(file, i, "coinnum", static_cast<int64_t>(row.coinnum), Struct_Weapons::Count(), Struct_Weapons::kFile, "weapon");
      c.NotEmpty(file, i, "name", row.name);
      c.NotEmpty(file, i, "weaponName", row.weaponName);
    } else if (row.type == 1 || row.type == 2) {
      c.NotEmpty(file, i, "skinid", row.skinid);
      if (row.coinnum == 0) c.Add(file, i, "coinnum", "the day pays nothing");
    } else {
      c.Add(file, i, "type", std::to_string(row.type) + " is not gold (1), diamonds (2) or a weapon (3)");
    }
  }
  // True only for exactly seven rows with a weapon on the last. The first test also makes sure
  // that row 7 exists before it is read; a shorter table was reported by AtLeast above.
  if (Struct_dailyconfig::Count() >= kSignInDays && Struct_dailyconfig::DatasList[kSignInDays - 1]->type == 3 &&
      Struct_dailyconfig::Count() < kSignInDays + 1) {
    c.AddTable(file, "", "day 7 gives a weapon, so row 8 (its later replacement) is needed");
  }

  file = Struct_roulette::kFile;
  // Eight slots and the replacement of the last one.
  c.AtLeast(file, Struct_roulette::Count(), kWheelSlots + 1, "wheel rows (8 slots and the replacement of slot 8)");
  uint64_t weight = 0;
  for (std::size_t i = 0; i < Struct_roulette::Count(); ++i) {
    const auto& row = *Struct_roulette::DatasList[i];
    // Only the eight slots count towards the total. The replacement row is left out, so its weight
    // cannot hide eight slots that are all 0.
    if (i < kWheelSlots) weight += row.lottery;
    c.NotEmpty(file, i, "name", row.name);
    switch (row.type) {
      case 1:
      case 2:
        c.NotEmpty(file, i, "skinid", row.skinid);
        c.NotEmpty(file, i, "figure", row.figure);
        break;
      case 3:
        c.Id(file, i, "coinnum", static_cast<int64_t>(row.coinnum), Struct_Weapons::Count(), Struct_Weapons::kFile, "weapon");
        c.NotEmpty(file, i, "model", row.model);
        break;
      case 4:
        c.Id(file, i, "coinnum", static_cast<int64_t>(row.coinnum), Struct_Skin::Count(), Struct_Skin::kFile, "skin");
        c.NotEmpty(file, i, "model", row.model);
        break;
      default:
        c.Add(file, i, "type", std::to_string(row.type) + " is not a prize kind (1 to 4)");
    }
    // Applies from the eighth row on, so both the last slot and its replacement need a spin count;
    // earlier slots may leave it at 0.
    if (i >= kWheelSlots - 1 && row.bottom < 1) c.Add(file, i, "bottom", "the guaranteed prize needs a spin count");
  }
  // With fewer than eight rows the table has already been reported as too short, so the total is
  // not judged.
  if (Struct_roulette::Count() >= kWheelSlots && weight == 0) c.AddTable(file, "lottery", "the slot weights add up to 0");

  file = Struct_BalloonGift::kFile;
  for (std::size_t i = 0; i < Struct_BalloonGift::Count(); ++i) {
    const auto& row = *Struct_BalloonGift::DatasList[i];
    for (int64_t v : c.IntItems(file, i, "gift_gold", row.gift_gold)) {
      if (v < 1) c.Add(file, i, "gift_gold", "a gold prize of " + std::to_string(v));
    }
    for (int64_t v : c.IntItems(file, i, "gift_diamond", row.gift_diamond)) {
      if (v < 1) c.Add(file, i, "gift_diamond", "a diamond prize of " + std::to_string(v));
    }
    for (int64_t w : c.IntItems(file, i, "gift_weapon", row.gift_weapon)) {
      c.Id(file, i, "gift_weapon", w, Struct_Weapons::Count(), Struct_Weapons::kFile, "weapon");
    }
  }

  file = Struct_BaseConfig::kFile;
  if (Struct_BaseConfig::Count() != kRooms) {
    c.AddTable(file, "", std::to_string(kRooms) + " rooms needed, found " + std::to_string(Struct_BaseConfig::Count()));
  }
  for (std::size_t i = 0; i < Struct_BaseConfig::Count(); ++i) {
    const auto& row = *Struct_BaseConfig::DatasList[i];
    // The two gold amounts are stored as text, so they are parsed here only to see that they read
    // as unsigned 64-bit numbers.
    if (!TryParseUInt64(row.gold_cost)) c.Add(file, i, "gold_cost", "\"" + row.gold_cost + "\" is not an amount");
    if (!TryParseUInt64(row.gold_secEarn)) c.Add(file, i, "gold_secEarn", "\"" + row.gold_secEarn + "\" is not an amount");
    if (row.upgrade_value <= 0) c.Add(file, i, "upgrade_value", "the growth factor must be above 0");
  }
}

}  // namespace

std::size_t TableReport::ProblemsIn(std::string_view file) const {
  return static_cast<std::size_t>(
      std::count_if(problems.begin(), problems.end(), [&](const TableProblem& p) { return p.file == file; }));
}

// Returns 0 both for an empty table and for a name not in the report, so the result alone does not
// tell them apart.
std::size_t TableReport::RowsIn(std::string_view file) const {
  for (const TableRowCount& table : tables) {
    if (table.file == file) return table.rows;
  }
  return 0;
}

TableReport CheckTables(const std::filesystem::path& folder) {
  // Loading must come first, since the rules read the shared row lists. The files are then read
  // again as plain text for the raw cell pass.
  LoadTablesFromFolder(folder);
  TableTexts texts;
  for (const TableInfo& table : AllTables()) texts.emplace(table.file, ReadTextFile(folder / table.file));
  return CheckLoadedTables(folder.string(), texts);
}

TableReport CheckLoadedTables(std::string folder, const TableTexts& texts) {
  TableReport report;
  report.folder = std::move(folder);
  Checker c(report);
  for (const TableInfo& table : AllTables()) {
    // The count comes from the loaded rows and not from the text, so a table without text still
    // gets its line in the report.
    report.tables.push_back(TableRowCount{table.file, table.count()});
    auto text = texts.find(table.file);
    if (text == texts.end()) continue;
    if (!text->second) {
      c.AddTable(table.file, "", "the file is missing");
      continue;
    }
    CheckRawCells(c, table, *text->second);
  }
  // Problems from the raw cell pass are already in the list, so only growth from here on counts as
  // a grouping fault. Nothing else may add problems between this line and the comparison below.
  std::size_t beforeGrouping = report.problems.size();
  CheckUpgradeGrouping(c);
  bool groupingOk = report.problems.size() == beforeGrouping;
  CheckLevels(c);
  CheckEnemies(c);
  CheckWeapons(c, groupingOk);
  CheckSkillsSkinsTargets(c);
  CheckShop(c);
  CheckTasks(c);
  CheckRewards(c);
  return report;
}

std::string FormatProblem(const TableProblem& problem) {
  std::string text = problem.file;
  if (problem.row > 0) text += " row " + std::to_string(problem.row);
  // With a row the column follows a comma; for a whole table it follows the file name after a
  // space.
  if (!problem.column.empty()) text += (problem.row > 0 ? ", " : " ") + problem.column;
  return text + ": " + problem.message;
}

void PrintTableReport(const TableReport& report, std::ostream& out) {
  out << "Tables in " << report.folder << "\n";
  // setw lasts for one output only, so it is repeated for each cell, while left and right stay in
  // force until changed. The widths here must match those in the loop below to keep the columns in
  // line.
  out << "  " << std::left << std::setw(22) << "table" << std::right << std::setw(6) << "rows" << std::setw(10)
      << "problems" << "\n";
  for (const TableRowCount& table : report.tables) {
    out << "  " << std::left << std::setw(22) << table.file << std::right << std::setw(6) << table.rows
        << std::setw(10) << report.ProblemsIn(table.file) << "\n";
  }
  for (const TableProblem& problem : report.problems) out << "  " << FormatProblem(problem) << "\n";
  out << (report.Ok() ? "  tables ok\n" : "  " + std::to_string(report.problems.size()) + " problems\n");
}

}  // namespace qb
