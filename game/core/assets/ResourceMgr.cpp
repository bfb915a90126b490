/*
 * Loads bundles, sprites and templates, and answers later requests from three caches. LoadBundle
 * is a routine that fills the bundle cache; LoadAllSprite and LoadTemplate then look there first
 * and fall back to built-in resources when the bundle is absent. Bundles should therefore be
 * loaded before the sprites and templates that are meant to come from them. Bundle names follow
 * the current language, so LocalizationMgr must be set up earlier still.
 */
#include "game/core/assets/ResourceMgr.h"

#include "engine/core/Templates.h"

#include "game/core/assets/ResourcePath.h"
#include "game/core/assets/LocalizationMgr.h"

#include "engine/core/GameObject.h"

#include <filesystem>

namespace qb {
namespace {

// US2 shares the "US" string, so its screens come from "GUI_US/gui", while its tables, which go
// through TableFolder, come from "CSV_US2/csv".
const std::string& Lang() { return LocalizationMgr::Instance().languageStr; }

// The asset's name inside a bundle: the file name without extension.
std::string BundleAssetName(const std::string& prefabPath) {
  // "Guns/Rifle.prefab" gives "Rifle".
  return std::filesystem::path(prefabPath).stem().string();
}

}  // namespace

std::string ResourceMgr::GetGuiAssetBundlePath() { return "GUI_" + Lang() + "/gui"; }
std::string ResourceMgr::GetAtlasAssetBundlePath() { return "GUI_" + Lang() + "/atlas"; }
std::string ResourceMgr::GetCsvAssetBundlePath() {
  return "CSV_" + LocalizationMgr::Instance().TableFolder() + "/csv";
}
std::string ResourceMgr::GetPrefabAssetBundlePath() { return "Prefab/prefab"; }
std::string ResourceMgr::GetAtlasFolder() { return "Atlas_UI_" + Lang(); }

// The name is taken by value because the routine outlives the call that started it and still needs
// the name after each wait.
eng::Routine ResourceMgr::LoadBundle(std::string bundleName) {
  if (bundleName.empty() || m_AssetBundleCache.count(bundleName)) co_return;
  bool isUrl = false;
  std::string path = ResourcePath::GetAssetBundlePath(bundleName, isUrl);
  if (path.empty()) co_return;
  while (m_ResourceLock.MutexCount() > kMaxParallelBundleLoads) co_await eng::EndOfFrame();
  while (!m_ResourceLock.try_lock(bundleName)) co_await eng::EndOfFrame();
  // Someone else may have loaded it while this routine waited for the lock.
  if (m_AssetBundleCache.count(bundleName)) {
    m_ResourceLock.unlock(bundleName);
    co_return;
  }
  std::shared_ptr<eng::AssetBundle> bundle;
  const std::string header = ResourcePath::GetUrlHeader();
  if (!isUrl) {
    auto request = eng::AssetBundle::LoadFromFileAsync(path);
    co_await request;
    bundle = request->assetBundle;
  } else if (path.compare(0, header.size(), header) == 0) {
    // The packaged copy, read through its file URL.
    auto request = eng::AssetBundle::LoadFromFileAsync(path.substr(header.size()));
    co_await request;
    bundle = request->assetBundle;
  }
  // Nothing waits between the unlock and the store below, so no other routine can find the name
  // free and the bundle not yet cached. A failed load also unlocks, which lets a later call try
  // again.
  m_ResourceLock.unlock(bundleName);
  if (bundle) m_AssetBundleCache[bundleName] = std::move(bundle);
}

std::shared_ptr<eng::AssetBundle> ResourceMgr::GetBundle(const std::string& bundleName) const {
  auto it = m_AssetBundleCache.find(bundleName);
  return it == m_AssetBundleCache.end() ? nullptr : it->second;
}

eng::Routine ResourceMgr::LoadAllSprite() {
  // The local pointer keeps the bundle alive across the wait below.
  if (auto bundle = GetBundle(GetAtlasAssetBundlePath())) {
    // Bundle reads finish on a later frame, as they would off a device's storage.
    co_await eng::NextFrame();
    for (auto& sprite : bundle->LoadAllSprites()) m_SpritesAssetCache[sprite->name] = sprite;
    co_return;
  }
  for (auto& sprite : eng::Resources::LoadAll<eng::Sprite>(GetAtlasFolder()))
    m_SpritesAssetCache[sprite->name] = sprite;
}

std::shared_ptr<eng::Sprite> ResourceMgr::GetSprite(const std::string& spriteName) const {
  auto it = m_SpritesAssetCache.find(spriteName);
  return it == m_SpritesAssetCache.end() ? nullptr : it->second;
}

eng::GameObject* ResourceMgr::LoadTemplate(const std::string& bundleName, const std::string& prefabPath) {
  auto bundle = GetBundle(bundleName);
  // The key tells the two sources apart: "Guns/Rifle" is cached under that name when built in, but
  // as "Prefab/prefabGuns/Rifle" from the bundle. A built-in template cached early is thus not
  // returned once the bundle has been loaded.
  const std::string key = bundle ? bundleName + prefabPath : prefabPath;
  if (auto it = m_AssetCache.find(key); it != m_AssetCache.end()) {
    if (eng::GameObject* cached = it->second.get()) {
      eng::Templates::MarkUsed(cached);
      return cached;
    }
    // Unloaded since: read again.
    m_AssetCache.erase(it);
  }
  // A bundle is asked for the bare file name, the built-in resources for the whole path.
  eng::GameObject* asset = bundle ? bundle->LoadAsset<eng::GameObject>(BundleAssetName(prefabPath))
                                  : eng::Resources::Load<eng::GameObject>(prefabPath);
  if (asset) m_AssetCache[key] = asset;
  return asset;
}

eng::GameObject* ResourceMgr::LoadGuiAsset(const std::string& prefabPath) {
  return LoadTemplate(GetGuiAssetBundlePath(), prefabPath);
}

eng::GameObject* ResourceMgr::LoadPrefabAsset(const std::string& prefabPath) {
  return LoadTemplate(GetPrefabAssetBundlePath(), prefabPath);
}

}  // namespace qb
