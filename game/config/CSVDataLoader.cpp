#include "game/config/CSVDataLoader.h"

#include <algorithm>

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
    RealLoad(text, entry.key, entry.parser);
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
