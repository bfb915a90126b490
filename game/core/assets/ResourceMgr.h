#pragma once

#include "game/core/assets/ResourceMutex.h"
#include "game/core/events/Singleton.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <map>
#include <memory>
#include <string>

namespace eng {
class GameObject;
}

namespace qb {

// The one way the game gets object templates, screen templates and UI
// sprites. Each comes from a loaded asset bundle when there is one, else
// from the built-in resources under the content root; whatever is found is
// cached by key for the whole run. Added to the boot object at start-up.
class ResourceMgr : public SelfRegistered<ResourceMgr> {
 public:
  // At most this many bundle loads run at once; more wait a frame at a time.
  static constexpr std::size_t kMaxParallelBundleLoads = 5;

  // Bundle names for the current language.
  static std::string GetGuiAssetBundlePath();     // "GUI_" + lang + "/gui"
  static std::string GetAtlasAssetBundlePath();   // "GUI_" + lang + "/atlas"
  static std::string GetCsvAssetBundlePath();     // "CSV_" + table folder + "/csv"
  static std::string GetPrefabAssetBundlePath();  // "Prefab/prefab"
  // The built-in sprite folder for the current language: "Atlas_UI_" + lang.
  static std::string GetAtlasFolder();

  // Loads one bundle into the cache; a failed load stores nothing and says nothing.
  eng::Routine LoadBundle(std::string bundleName);
  std::shared_ptr<eng::AssetBundle> GetBundle(const std::string& bundleName) const;
  const std::map<std::string, std::shared_ptr<eng::AssetBundle>>& AssetBundleCache() const {
    return m_AssetBundleCache;
  }

  // Fills the sprite cache from the atlas bundle if loaded, else from the
  // built-in atlas folder.
  eng::Routine LoadAllSprite();
  // A cached sprite or null; never loads.
  std::shared_ptr<eng::Sprite> GetSprite(const std::string& spriteName) const;
  std::size_t SpriteCount() const { return m_SpritesAssetCache.size(); }

  // A screen template (from the GUI bundle, else built in); null if missing,
  // and then not cached, so the next call looks again.
  eng::GameObject* LoadGuiAsset(const std::string& prefabPath);
  // An object template (from "Prefab/prefab", else built in), same rules.
  eng::GameObject* LoadPrefabAsset(const std::string& prefabPath);

  ResourceMutex& ResourceLock() { return m_ResourceLock; }

 private:
  eng::GameObject* LoadTemplate(const std::string& bundleName, const std::string& prefabPath);

  std::map<std::string, std::shared_ptr<eng::AssetBundle>> m_AssetBundleCache;
  std::map<std::string, eng::Ref<eng::GameObject>> m_AssetCache;
  std::map<std::string, std::shared_ptr<eng::Sprite>> m_SpritesAssetCache;
  ResourceMutex m_ResourceLock;
};

}  // namespace qb
