#pragma once

#include <string>

namespace qb {

// Where the game's files live on this machine. On the desktop the raw
// (read-only, packaged) path is the content root, and the persistent
// (writable) path is a folder under the game's data folder, which is where
// downloaded bundles would be put.
class ResourcePath {
 public:
  static inline const std::string s_ProductPath = "/vostrel/";

  // The data folder the program was given (--data-dir); empty restores the
  // default, the XDG data home + "/quellbrook".
  static void SetDataFolder(const std::string& folder);
  static const std::string& DataFolder();

  // The content root, ending in "/".
  static std::string GetRawPath();
  // Data folder + "/vostrel/", created if missing.
  static const std::string& GetPersistentPath();
  // The folder that holds the content root, ending in "/".
  static std::string GetDataPath();
  static std::string GetUrlHeader() { return "file://"; }
  // A downloaded bundle in the persistent folder if there is one (a plain
  // path), else the packaged one as a file URL, unchecked.
  static std::string GetAssetBundlePath(const std::string& bundleName, bool& isUrl);
};

}  // namespace qb
