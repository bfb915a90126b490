/*
 * Checks a content tree in two passes and counts what is wrong. The first goes through each table
 * folder: the table rules run, CollectNames turns the rows into asset keys, and CheckNames looks
 * each key up in the content and in the list of assets still to be made. The second loads each
 * content file with the engine's own loaders and reads their errors out of a log capture. Both
 * passes add to the counters of one Checker, and RunContentCheck adds the level check's count
 * before it prints the verdict. The content root and the component types must be set up before
 * either pass.
 */
#include "game/core/app/ContentCheck.h"

#include "game/config/TableCheck.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/events/Paths.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/level/MapCheck.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace qb {
namespace {

namespace fs = std::filesystem;

// The content still to be made, one "<kind> <resource path>" a line.
constexpr const char* kToBeMadeText =
#include "game/core/app/ContentToBeMade.inc"
    ;

// A string of nothing but blanks gives npos and comes back empty. For " level 1 " a is 1 and b is
// 7, so substr(1, 7) gives "level 1". The set includes \r, so lines that end in \r\n lose it too.
std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Empty text gives an empty list, and a trailing comma adds no item. "a,,b" does give an empty
// middle item, which AssetNames::Template then passes over.
std::vector<std::string> SplitComma(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) items.push_back(Trim(item));
  return items;
}

// Top-level folders of the content tree, sorted.
std::vector<fs::path> Folders(const fs::path& root) {
  std::vector<fs::path> folders;
  // With an error code, a root that cannot be opened gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec))
    if (entry.is_directory()) folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  return folders;
}

std::vector<fs::path> FilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  // increment(ec) stands in for ++, which would throw: an error on the way turns the iterator into
  // the end one and the loop stops.
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  // Directory order is unspecified, so sorting keeps the report in the same order from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// One asset a table row names, and where it was first named.
struct NamedAsset {
  std::string place;  // "level.csv row 3, compose"
  int rows = 0;
};

// Turns table cells into "<kind> <path>" keys, the same form as the lines of the to-be-made list,
// so CheckNames can look a key up there as it stands. The map merges repeated names and keeps the
// keys sorted, which groups the report by kind.
class AssetNames {
 public:
  explicit AssetNames(std::string atlasFolder) : atlasFolder_(std::move(atlasFolder)) {}

  // An empty cell names no asset, so it adds no key; Sprite and Sound do the same.
  void Template(const std::string& file, std::size_t row, const char* column, const char* folder, const std::string& name) {
    if (!name.empty()) Add("template " + std::string(folder) + name, file, row, column);
  }
  void Sprite(const std::string& file, std::size_t row, const char* column, const std::string& name) {
    if (!name.empty()) Add("sprite " + atlasFolder_ + "/" + name, file, row, column);
  }
  void Sound(const std::string& file, std::size_t row, const char* column, const std::string& name) {
    if (!name.empty()) Add("sound Sound/" + name, file, row, column);
  }
  // Takes a finished path and makes no empty test: CollectNames calls it only when both parts of
  // the path are filled.
  void Material(const std::string& file, std::size_t row, const char* column, const std::string& path) {
    Add("material " + path, file, row, column);
  }

  const std::map<std::string, NamedAsset>& all() const { return named_; }

 private:
  void Add(const std::string& key, const std::string& file, std::size_t row, const char* column) {
    // A new key starts with rows at 0, so only its first naming sets the place; later ones just
    // count. Rows are shown from 1, so index 2 prints as "row 3".
    NamedAsset& a = named_[key];
    if (a.rows++ == 0) a.place = file + " row " + std::to_string(row + 1) + ", " + column;
  }

  std::string atlasFolder_;
  std::map<std::string, NamedAsset> named_;
};

// Every template, sprite, sound and material name the loaded tables give, as
// the game turns each into a resource path.
void CollectNames(AssetNames& n) {
  for (std::size_t i = 0; i < Struct_Level::Count(); ++i) {
    const auto& row = *Struct_Level::DatasList[i];
    const char* file = Struct_Level::kFile;
    // One cell can list several maps, and each becomes a key of its own with the same row and
    // column.
    for (const std::string& map : SplitComma(row.compose)) n.Template(file, i, "compose", Paths::MapPath, map);
    n.Template(file, i, "light", Paths::SkyboxPath, row.light);
    n.Sprite(file, i, "ui_left_icon", row.ui_left_icon);
    n.Sprite(file, i, "ui_top_icon", row.ui_top_icon);
    // The template's name is fixed here rather than read from a cell; the report gives isShop as
    // the column because that cell is what asks for it.
    if (row.isShop == 1) n.Template(file, i, "isShop", Paths::LevelEndTransport, "shangdian01");
    // The sky: the last location row of the level's style names the material's prefix.
    const Struct_Location* location = nullptr;
    // The loop runs on after a match, so a later row with the same stage replaces an earlier one;
    // a break here would check a different material.
    for (const auto& l : Struct_Location::DatasList)
      if (l->stage == row.location_style) location = l.get();
    // The light cell is used twice: alone as a template name above, and here behind the skybox
    // name. "sky" and "dusk" give the material "sky_dusk" under the skybox path.
    if (location && !location->skybox_name.empty() && !row.light.empty())
      n.Material(file, i, "light", std::string(Paths::SkyboxPath) + location->skybox_name + "_" + row.light);
  }
  for (std::size_t i = 0; i < Struct_Location::Count(); ++i) {
    const auto& row = *Struct_Location::DatasList[i];
    n.Template(Struct_Location::kFile, i, "ground_name", Paths::LevelEndGround, row.ground_name);
    n.Template(Struct_Location::kFile, i, "transport", Paths::LevelEndTransport, row.transport);
  }
  for (std::size_t i = 0; i < Struct_Enemy::Count(); ++i)
    n.Template(Struct_Enemy::kFile, i, "res_name", Paths::EnemyPath, Struct_Enemy::DatasList[i]->res_name);
  for (std::size_t i = 0; i < Struct_Weapons::Count(); ++i) {
    const auto& row = *Struct_Weapons::DatasList[i];
    const char* file = Struct_Weapons::kFile;
    n.Template(file, i, "prefab_name", Paths::WeaponPath, row.prefab_name);
    // One prefab_name stands for two templates, the weapon alone and the weapon with an arm, so
    // each is looked up in its own folder and can be missing separately.
    n.Template(file, i, "prefab_name", Paths::WeaponWithArmPath, row.prefab_name);
    n.Template(file, i, "AimName", Paths::UIPath, row.AimName);
    n.Sound(file, i, "FireAudio", row.FireAudio);
  }
  for (std::size_t i = 0; i < Struct_Skills::Count(); ++i)
    n.Sprite(Struct_Skills::kFile, i, "icon_path", Struct_Skills::DatasList[i]->icon_path);
  for (std::size_t i = 0; i < Struct_Target::Count(); ++i)
    n.Sprite(Struct_Target::kFile, i, "icon", Struct_Target::DatasList[i]->icon);
  for (std::size_t i = 0; i < Struct_Task::Count(); ++i) n.Sprite(Struct_Task::kFile, i, "icon", Struct_Task::DatasList[i]->icon);
  for (std::size_t i = 0; i < Struct_Skin::Count(); ++i)
    n.Template(Struct_Skin::kFile, i, "prefab_name", Paths::PlayerSkinPath, Struct_Skin::DatasList[i]->prefab_name);
  for (std::size_t i = 0; i < Struct_Shop::Count(); ++i) {
    const auto& row = *Struct_Shop::DatasList[i];
    const char* file = Struct_Shop::kFile;
    n.Sprite(file, i, "icon_path", row.icon_path);
    // Weapon tiles preview a weapon model, skin tiles a soldier; packs show a picture.
    if (row.sub_id == 1)
      n.Template(file, i, "model_path", Paths::WeaponPath, row.model_path);
    else if (row.sub_id == 2)
      n.Template(file, i, "model_path", Paths::EnemyPath, row.model_path);
    else
      n.Sprite(file, i, "model_path", row.model_path);
  }
  for (std::size_t i = 0; i < Struct_dailyconfig::Count(); ++i) {
    const auto& row = *Struct_dailyconfig::DatasList[i];
    // The type decides which cell counts: type 3 checks weaponName as a weapon template, and other
    // types check skinid as a sprite. The cell not used is not looked at.
    if (row.type == 3)
      n.Template(Struct_dailyconfig::kFile, i, "weaponName", Paths::WeaponPath, row.weaponName);
    else
      n.Sprite(Struct_dailyconfig::kFile, i, "skinid", row.skinid);
  }
  for (std::size_t i = 0; i < Struct_roulette::Count(); ++i) {
    const auto& row = *Struct_roulette::DatasList[i];
    const char* file = Struct_roulette::kFile;
    // Types 3 and 4 show a model, from the weapon and the enemy folder; the remaining types need
    // two pictures, skinid and figure.
    if (row.type == 3) {
      n.Template(file, i, "model", Paths::WeaponPath, row.model);
    } else if (row.type == 4) {
      n.Template(file, i, "model", Paths::EnemyPath, row.model);
    } else {
      n.Sprite(file, i, "skinid", row.skinid);
      n.Sprite(file, i, "figure", row.figure);
    }
  }
}

// Holds the counts that decide the result. A table problem and a missing asset add one each, while
// a faulty content file adds one however many errors it logs.
class Checker {
 public:
  Checker(const fs::path& root, std::ostream& out, std::string_view toBeMade) : root_(root), out_(out) {
    std::stringstream in{std::string(toBeMade)};
    for (std::string line; std::getline(in, line);) {
      // Without a '#', find gives npos and substr keeps the whole line. "sound Sound/x # later"
      // becomes "sound Sound/x"; blank and comment-only lines end up empty and are dropped.
      line = Trim(line.substr(0, line.find('#')));
      if (!line.empty()) toBeMade_.insert(line);
    }
  }

  int problems() const { return problems_; }
  int warnings() const { return warnings_; }

  // Each folder of tables, then every asset its rows name.
  void Tables() {
    for (const fs::path& folder : Folders(root_)) {
      const std::string name = folder.filename().string();
      // rfind from position 0 can match only at the start, so this is a prefix test. The four
      // characters it matches are the ones substr(4) cuts off below: "CSV_US" leaves "US".
      if (name.rfind("CSV_", 0) != 0) continue;
      TableReport report = CheckTables(folder);
      PrintTableReport(report, out_);
      problems_ += static_cast<int>(report.problems.size());
      // The language's sprites: US2 shares US's atlas.
      LocalizationMgr language;
      language.languageStr = name.substr(4);
      // A suffix ParseLanguage does not know skips SetUp and keeps its own text, so the atlas name
      // then comes straight from the folder name.
      if (auto lang = LocalizationMgr::ParseLanguage(language.languageStr)) {
        language.language = *lang;
        language.SetUp();
      }
      AssetNames names("Atlas_UI_" + language.languageStr);
      // Reads the shared Struct_ lists, so it must run while this folder's tables are the ones
      // loaded, before the loop reaches the next folder.
      CollectNames(names);
      CheckNames(folder, names);
    }
  }

  // Every JSON, material and mesh file under the root, by what it is: scenes
  // under "Scenes", atlas indexes, animator controllers, clips and skeletons
  // by their keys, templates otherwise.
  void Files() {
    int files = 0, faulty = 0;
    out_ << "Content files under " << root_.string() << "\n";
    for (const fs::path& file : FilesUnder(root_)) {
      const std::string ext = file.extension().string();
      if (ext != ".json" && ext != ".mat" && ext != ".mesh") continue;
      ++files;
      // CheckFile returns nothing; the loaders' logged errors are its result. A capture made anew
      // for each file ties the errors to that file. Lower levels do not make a file faulty.
      eng::LogCapture log;
      CheckFile(file, ext);
      if (log.CountAt(eng::LogLevel::Error) == 0) continue;
      ++faulty;
      for (const auto& line : log.Lines())
        if (line.level == eng::LogLevel::Error) out_ << "  " << line.text << "\n";
    }
    out_ << "  " << files << " files, " << faulty << " with problems\n";
    problems_ += faulty;
  }

 private:
  void CheckNames(const fs::path& folder, const AssetNames& names) {
    out_ << "Assets named by " << folder.string() << "\n";
    std::set<std::string> sprites;
    std::set<std::string> atlases;
    int missing = 0, pending = 0;
    for (const auto& [key, named] : names.all()) {
      // Splits at the first space only, so a path that itself holds spaces stays whole.
      const std::string kind = key.substr(0, key.find(' '));
      const std::string path = key.substr(key.find(' ') + 1);
      bool there = false;
      if (kind == "template") {
        there = eng::Content::Resolve(path, {".json"}).has_value();
      } else if (kind == "material") {
        there = eng::Content::Resolve(path, {".mat"}).has_value();
      } else if (kind == "sound") {
        there = eng::Content::Resolve(path, {".wav", ".ogg"}).has_value();
      } else {
        const std::string atlas = path.substr(0, path.find('/'));
        // insert reports true only the first time an atlas is seen, so each atlas is loaded once
        // per table folder. Its sprites are stored as "atlas/name", the form the path has.
        if (atlases.insert(atlas).second)
          for (const auto& s : eng::Resources::LoadAll<eng::Sprite>(atlas)) sprites.insert(atlas + "/" + s->name);
        there = sprites.count(path) > 0;
      }
      const bool listed = toBeMade_.count(key) > 0;
      const std::string rows = named.rows > 1 ? " (named by " + std::to_string(named.rows) + " rows)" : "";
      // Being found and being listed give four cases. Found and listed warns that the list is out
      // of date, absent and listed warns that the asset is pending, absent and unlisted is a
      // problem, and found and unlisted prints nothing.
      if (there && listed) {
        out_ << "  warning: " << kind << " \"" << path << "\" is made now: take it off the list of content to be made\n";
        ++warnings_;
      } else if (!there && listed) {
        out_ << "  warning: " << named.place << ": " << kind << " \"" << path << "\" is still to be made" << rows << "\n";
        ++warnings_;
        ++pending;
      } else if (!there) {
        out_ << "  " << named.place << ": no " << kind << " \"" << path << "\"" << rows << "\n";
        ++problems_;
        ++missing;
      }
    }
    out_ << "  " << names.all().size() << " assets named, " << missing << " missing, " << pending << " still to be made\n";
  }

  // Chooses a loader by extension, then by path, then by the keys in the JSON, and loads the file
  // for the errors this logs; the loaded results are not kept.
  void CheckFile(const fs::path& file, const std::string& ext) {
    if (ext == ".mat") {
      eng::Material::FromFile(file.string());
      return;
    }
    if (ext == ".mesh") {
      eng::Mesh::FromFile(file.string());
      return;
    }
    const std::string shown = eng::Content::DisplayName(file);
    auto json = eng::Json::ReadFile(file, shown);
    if (!json) return;
    // The order of these tests matters, as the first match wins: a file with both "events" and
    // "animations" is read as a clip, and whatever has none of the keys is taken for a template.
    if (shown.rfind("Scenes/", 0) == 0) {
      eng::SceneManager::BuildScene(*json, shown);
    } else if (eng::IsAtlasIndex(*json)) {
      eng::LoadAtlas(file.string());
    } else if (eng::Json::Find(*json, "states")) {
      eng::AnimatorController::FromFile(file);
    } else if (eng::Json::Find(*json, "curves") || eng::Json::Find(*json, "events")) {
      eng::AnimationClip::FromFile(file);
    } else if (eng::Json::Find(*json, "animations")) {
      eng::SkeletonData::FromFile(file);
    } else {
      // Built afresh, so a template that another one nested earlier is checked as itself.
      eng::Templates::ClearCache();
      eng::Templates::LoadFile(file);
    }
  }

  fs::path root_;
  std::ostream& out_;
  std::set<std::string> toBeMade_;
  int problems_ = 0;
  int warnings_ = 0;
};

}  // namespace

std::string_view ContentToBeMade() { return kToBeMadeText; }

int RunContentCheck(const fs::path& assetsRoot, std::ostream& out) {
  return RunContentCheck(assetsRoot, out, ContentToBeMade());
}

int RunContentCheck(const fs::path& assetsRoot, std::ostream& out, std::string_view toBeMade) {
  eng::Engine engine;
  // Resource paths resolve against this root, so it is set before the checks run; UnloadAll drops
  // what may have been loaded before.
  eng::Content::SetRoot(assetsRoot);
  eng::Resources::UnloadAll();
  // Files builds scenes and templates for real, so the component types they name must be
  // registered by then.
  RegisterAllComponents();
  Checker check(assetsRoot, out, toBeMade);
  check.Tables();
  check.Files();
  // CheckLevelContent reports to the same stream and returns its own count. Warnings stay out of
  // the sum: no problems and 3 warnings print "content check: ok, 3 warnings" and return 0.
  const int problems = check.problems() + CheckLevelContent(assetsRoot, out);
  out << "content check: " << (problems == 0 ? std::string("ok") : std::to_string(problems) + " problems");
  if (check.warnings() > 0) out << ", " << check.warnings() << " warnings";
  out << "\n";
  return problems == 0 ? 0 : 1;
}

}  // namespace qb
