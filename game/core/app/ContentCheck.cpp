#include "game/core/app/ContentCheck.h"

#include "game/config/TableCheck.h"
#include "game/core/app/Components.h"
#include "game/level/MapCheck.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iomanip>
#include <vector>

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTableFolders[] = {"CSV_US", "CSV_US2", "CSV_CN2"};

std::vector<fs::path> JsonFilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// Builds every template and scene without running any hook; a file is faulty
// when building it logs an error (the builder names the file and the field).
int CheckTemplates(const fs::path& root, std::ostream& out) {
  eng::Engine engine;
  eng::Content::SetRoot(root);
  eng::Templates::ClearCache();
  RegisterAllComponents();
  int faulty = 0, files = 0;
  for (const char* folder : {"Prefabs", "GUI", "GUI_US", "Scenes"}) {
    for (const fs::path& file : JsonFilesUnder(root / folder)) {
      ++files;
      eng::LogCapture log;
      auto text = eng::Content::ReadFile(file);
      auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
      if (!text || json.is_discarded()) {
        out << "  " << file.string() << ": not valid JSON\n";
        ++faulty;
        continue;
      }
      if (std::string(folder) == "Scenes")
        eng::Templates::BuildList(json.value("objects", nlohmann::json::array()), file.string());
      else
        eng::Templates::LoadFile(file);
      if (log.CountAt(eng::LogLevel::Error) > 0) {
        ++faulty;
        for (const auto& line : log.Lines())
          if (line.level == eng::LogLevel::Error) out << "  " << line.text << "\n";
      }
    }
  }
  out << "templates and scenes: " << files << " files, " << faulty << " with problems\n";
  return faulty;
}

}  // namespace

int RunContentCheck(const fs::path& assetsRoot, std::ostream& out) {
  int problems = 0;
  for (const char* folder : kTableFolders) {
    TableReport report = CheckTables(assetsRoot / folder);
    PrintTableReport(report, out);
    problems += static_cast<int>(report.problems.size());
  }
  problems += CheckTemplates(assetsRoot, out);
  problems += CheckLevelContent(assetsRoot, out);
  out << (problems == 0 ? "content check: ok" : "content check: " + std::to_string(problems) + " problems") << "\n";
  return problems == 0 ? 0 : 1;
}

}  // namespace qb
