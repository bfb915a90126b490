#include "game/config/CSVDataLoader.h"

#include <algorithm>

#include "game/config/TableCheck.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace qb {

bool CSVDataLoader::AddKey(std::string key, CSVLoadFunc parser) {
  bool known = std::any_of(m_LoadFuncs.begin(), m_LoadFuncs.end(), [&](const Entry& e) { return e.key == key; });
  if (known) {
    eng::Log::Error("CSV table registered twice: " + key);
    return false;
  }
  m_LoadFuncs.push_back(Entry{std::move(key), parser});
  return true;
}

std::string CSVDataLoader::BundleAssetName(std::string_view key) {
  std::size_t slash = key.rfind('/');
  std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string CSVDataLoader::ResourcePath(std::string_view key) {
  std::string path(key);
  for (std::size_t at; (at = path.find(".csv")) != std::string::npos;) path.erase(at, 4);
  return path;
}

eng::Routine CSVDataLoader::Load() {
  std::shared_ptr<eng::AssetBundle> bundle;
  if (ResourceMgr* mgr = ResourceMgr::Instance()) bundle = mgr->GetBundle(BundlePath());
  // Kept until the check after the load has read the cells.
  TableTexts texts;
  for (const Entry& entry : m_LoadFuncs) {
    std::optional<std::string> text;
    if (bundle) {
      // Reading from a loaded bundle is immediate; the frame wait keeps one table per frame.
      co_await eng::NextFrame();
      if (auto asset = bundle->LoadAsset<eng::TextAsset>(BundleAssetName(entry.key))) text = asset->text;
    } else {
      std::string path = ResourcePath(entry.key);
      auto request = eng::Resources::LoadAsync<eng::TextAsset>(path);
      co_await request;
      if (request->asset) {
        text = std::move(request->asset->text);
        // The rows are all the game keeps; the text goes.
        eng::Resources::Unload<eng::TextAsset>(path);
      }
    }
    std::string file = entry.key.substr(entry.key.rfind('/') + 1);
    // A second load (a second game in one process) replaces the rows rather
    // than adding a copy of each.
    if (const TableInfo* table = FindTable(file)) table->clear();
    RealLoad(text, entry.key, entry.parser);
    texts.emplace(std::move(file), std::move(text));
  }
  ReportBadTables(texts);
}

void CSVDataLoader::ReportBadTables(const TableTexts& texts) const {
  const std::string folder = "CSV_" + folder_;
  if (texts.contains(Struct_Level::kFile) && Struct_Level::Count() == 0)
    eng::Log::Error("Table " + folder + "/" + Struct_Level::kFile + " has no usable row; the game has no levels");
  // Rules that look from one table into another would blame a table that was
  // fine for one that was simply not loaded here.
  for (const TableInfo& table : AllTables())
    if (!texts.contains(table.file)) return;
  TableReport report = CheckLoadedTables(folder, texts);
  for (const TableInfo& table : AllTables()) {
    auto first = std::find_if(report.problems.begin(), report.problems.end(),
                              [&](const TableProblem& p) { return p.file == table.file; });
    if (first == report.problems.end()) continue;
    const std::size_t count = report.ProblemsIn(table.file);
    eng::Log::Warning("Table " + folder + "/" + FormatProblem(*first) + " (" + std::to_string(count) +
                      (count == 1 ? " problem" : " problems") + " in the table; --check-content lists them)");
  }
}

void CSVDataLoader::RealLoad(const std::optional<std::string>& text, const std::string& key, CSVLoadFunc parser) {
  if (!text) {
    eng::Log::Info("Load CSV " + key + " failure");
    return;
  }
  std::vector<CSVRow> rows = ParseCSV(*text);
  for (std::size_t i = 0; i < rows.size(); ++i) parser(static_cast<uint32_t>(i), rows[i]);
}

}  // namespace qb
