/*
 * Derives the game's paths from two roots, the data folder and the content root. The data folder
 * and the persistent path under it are worked out on first use and then remembered, while paths
 * under the content root are built anew on each call.
 */
#include "game/core/assets/ResourcePath.h"

#include "engine/core/Content.h"
#include "engine/storage/DataFolder.h"

#include <filesystem>
#include <optional>

namespace qb {
namespace {

namespace fs = std::filesystem;

std::optional<std::string>& DataFolderSetting() {
  static std::optional<std::string> folder;
  return folder;
}

std::optional<std::string>& PersistentPathCache() {
  static std::optional<std::string> path;
  return path;
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

}  // namespace

void ResourcePath::SetDataFolder(const std::string& folder) {
  if (folder.empty())
    DataFolderSetting().reset();
  else
    DataFolderSetting() = folder;
  // The persistent path is built from the data folder, so it must be worked out again.
  PersistentPathCache().reset();
}

const std::string& ResourcePath::DataFolder() {
  if (!DataFolderSetting()) DataFolderSetting() = eng::DefaultDataFolder("quellbrook");
  return *DataFolderSetting();
}

// Read from the content root each time: --assets and tests move it.
std::string ResourcePath::GetRawPath() { return WithSlash(eng::Content::Root().generic_string()); }

const std::string& ResourcePath::GetPersistentPath() {
  if (!PersistentPathCache()) {
    std::string folder = DataFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string path = folder + s_ProductPath;
    std::error_code ec;
    // A failure is not reported: the path is remembered and returned even if the folder could not
    // be made.
    fs::create_directories(path, ec);
    PersistentPathCache() = path;
  }
  return *PersistentPathCache();
}

std::string ResourcePath::GetDataPath() {
  fs::path root = eng::Content::Root();
  // With a trailing slash, parent_path only strips the slash: "/opt/game/content/" first becomes
  // "/opt/game/content", and the next step then gives "/opt/game/".
  if (!root.has_filename()) root = root.parent_path();
  return WithSlash(root.parent_path().generic_string());
}

std::string ResourcePath::GetAssetBundlePath(const std::string& bundleName, bool& isUrl) {
  std::string downloaded = GetPersistentPath() + bundleName + ".assetbundle";
  std::error_code ec;
  // An error while checking counts as not found, so the packaged bundle is used.
  if (fs::exists(downloaded, ec)) {
    isUrl = false;
    return downloaded;
  }
  isUrl = true;
  return GetUrlHeader() + GetRawPath() + bundleName + ".assetbundle";
}

}  // namespace qb
