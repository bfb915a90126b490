#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {

class GameObject;

// Templates load as GameObject pointers (owned by the world); everything else
// as shared assets.
template <class T>
using Loaded = std::conditional_t<std::is_same_v<T, GameObject>, GameObject*, std::shared_ptr<T>>;

// An async load's result, ready when isDone.
template <class T>
class ResourceRequest : public AsyncOperation {
 public:
  Loaded<T> asset{};
};

// Built-in resources by path under the content root, synchronous or async.
// Missing assets return null and are logged. Loaded assets are cached by file.
class Resources {
 public:
  using AnyLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

  template <class T>
  static Loaded<T> Load(const std::string& path);
  // The same, without a log line when nothing is there: for readers that
  // report the missing name themselves, with the file and field naming it.
  template <class T>
  static Loaded<T> TryLoad(const std::string& path);
  template <class T>
  static std::vector<Loaded<T>> LoadAll(const std::string& folder);
  // Completes on the next frame (the engine has no loader threads).
  template <class T>
  static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path);

  // Teaches the loader a new asset kind (audio clips, meshes...): the file
  // extensions it may have and how to read one file.
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
    RegisterAny(typeid(T), std::move(extensions),
                [load = std::move(load)](const std::filesystem::path& f) { return std::shared_ptr<Asset>(load(f)); });
  }

  // Reads one file as asset kind T, without the cache (bundles use this).
  template <class T>
  static Loaded<T> LoadFile(const std::filesystem::path& file);
  static const std::vector<std::string>& ExtensionsOf(std::type_index type);

  // Drops one cached asset; holders keep theirs, the next Load reads the file again.
  template <class T>
  static void Unload(const std::string& path) {
    UnloadAny(typeid(T), path);
  }
  static void UnloadAll();
  // Drops every cached asset that nothing but the cache holds (the meshes of
  // a level that is gone); the next Load reads the file again. Returns how
  // many went.
  static int UnloadUnused();
  // How many assets are cached (templates and sprites apart).
  static std::size_t CachedCount();

 private:
  static void RegisterAny(std::type_index type, std::vector<std::string> extensions, AnyLoader load);
  static std::shared_ptr<Asset> LoadAny(std::type_index type, const std::string& path, bool logMissing = true);
  static void UnloadAny(std::type_index type, const std::string& path);
  static std::shared_ptr<Asset> LoadFileAny(std::type_index type, const std::filesystem::path& file);
  static std::vector<std::shared_ptr<Asset>> LoadAllAny(std::type_index type, const std::string& folder);
  static GameObject* LoadTemplate(const std::string& path);
  static std::vector<GameObject*> LoadAllTemplates(const std::string& folder);
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path, bool logMissing = true);
  static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::string& folder);
  static void FinishNextFrame(std::shared_ptr<AsyncOperation> op, std::function<void()> fill);
};

// A bundle of assets: a folder, or an index file {"assets": {"name": "relative/file"}}.
// Names are file names without extension, or paths inside the bundle.
class AssetBundle : public Asset {
 public:
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
  class CreateRequest : public AsyncOperation {
   public:
    std::shared_ptr<AssetBundle> assetBundle;
  };
  static std::shared_ptr<CreateRequest> LoadFromFileAsync(const std::filesystem::path& path);

  template <class T>
  Loaded<T> LoadAsset(const std::string& name) const;
  template <class T>
  std::vector<Loaded<T>> LoadAllAssets() const;
  bool Contains(const std::string& name) const;
  // Every sprite of every atlas index in the bundle.
  std::vector<std::shared_ptr<Sprite>> LoadAllSprites() const;
  std::vector<std::string> GetAllAssetNames() const;

 private:
  std::optional<std::filesystem::path> FileOf(const std::string& name, const std::vector<std::string>& exts) const;
  std::filesystem::path root_;
  std::map<std::string, std::filesystem::path> index_;  // name -> file
};

// ---- implementation ----

GameObject* LoadTemplateAsset(const std::string& path);

template <class T>
Loaded<T> Resources::Load(const std::string& path) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return LoadTemplate(path);
  } else if constexpr (std::is_same_v<T, Sprite>) {
    return LoadSprite(path);
  } else {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
  }
}

template <class T>
Loaded<T> Resources::TryLoad(const std::string& path) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return LoadTemplateAsset(path);
  } else if constexpr (std::is_same_v<T, Sprite>) {
    return LoadSprite(path, false);
  } else {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path, false));
  }
}

template <class T>
Loaded<T> Resources::LoadFile(const std::filesystem::path& file) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Templates::LoadFile(file);
  } else {
    return std::static_pointer_cast<T>(LoadFileAny(typeid(T), file));
  }
}

template <class T>
std::vector<Loaded<T>> Resources::LoadAll(const std::string& folder) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return LoadAllTemplates(folder);
  } else if constexpr (std::is_same_v<T, Sprite>) {
    return LoadAllSprites(folder);
  } else {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAllAny(typeid(T), folder)) out.push_back(std::static_pointer_cast<T>(a));
    return out;
  }
}

template <class T>
std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(const std::string& path) {
  auto request = std::make_shared<ResourceRequest<T>>();
  FinishNextFrame(request, [request, path] { request->asset = Load<T>(path); });
  return request;
}

template <class T>
Loaded<T> AssetBundle::LoadAsset(const std::string& name) const {
  if constexpr (std::is_same_v<T, Sprite>) {
    for (auto& sprite : LoadAllSprites())
      if (sprite->name == name) return sprite;
    return nullptr;
  }
  const std::vector<std::string> exts =
      std::is_same_v<T, GameObject> ? std::vector<std::string>{".json"} : Resources::ExtensionsOf(typeid(T));
  auto file = FileOf(name, exts);
  if (!file) return Loaded<T>{};
  return Resources::LoadFile<T>(*file);
}

template <class T>
std::vector<Loaded<T>> AssetBundle::LoadAllAssets() const {
  if constexpr (std::is_same_v<T, Sprite>) return LoadAllSprites();
  std::vector<Loaded<T>> out;
  for (const auto& name : GetAllAssetNames())
    if (auto a = LoadAsset<T>(name)) out.push_back(a);
  return out;
}

}  // namespace eng
