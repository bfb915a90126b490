/*
 * Finds files under the content root, reads them with a loader chosen by C++ type and keeps the
 * results for later calls. Single assets go from LoadAny to LoadFileAny, which looks in the cache
 * before it runs the loader. Sprites are read and kept a whole folder at a time, and templates are
 * left to Templates. The loader table and both caches are shared statics without locks, so calls
 * must not run at the same time on several threads. Bundles keep their own index of names to files
 * but read through the same loaders.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The order of the extensions matters: LoadAny takes the first one that resolves, so a .png wins
// over a .jpg of the same name.
struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::AnyLoader load;
};

std::unordered_map<std::type_index, LoaderEntry>& Loaders() {
  // Built on the first call, so a loader registered during static initialisation finds the table
  // ready.
  static std::unordered_map<std::type_index, LoaderEntry> loaders = [] {
    std::unordered_map<std::type_index, LoaderEntry> l;
    l[typeid(TextAsset)] = {{".csv", ".txt", ".json", ".bytes", ".xml"}, [](const fs::path& f) -> std::shared_ptr<Asset> {
                              auto bytes = Content::ReadFile(f);
                              if (!bytes) return nullptr;
                              auto t = std::make_shared<TextAsset>();
                              t->name = f.stem().string();
                              t->text = std::move(*bytes);
                              return t;
                            }};
    l[typeid(Texture2D)] = {{".png", ".jpg"}, [](const fs::path& f) -> std::shared_ptr<Asset> {
                              return Texture2D::FromFile(f.string());
                            }};
    return l;
  }();
  return loaders;
}

// Cache by asset kind and file; atlases by folder.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& Cache() {
  // The type is part of the key because one file may be loaded as two kinds, and the templates in
  // the header cast a hit to the requested type without checking it.
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
  return cache;
}

// Keyed by the folder's full path. These sprites are not in Cache(), so UnloadUnused leaves them
// alone and they stay until UnloadAll.
std::unordered_map<std::string, std::vector<std::shared_ptr<Sprite>>>& SpriteFolders() {
  static std::unordered_map<std::string, std::vector<std::shared_ptr<Sprite>>> folders;
  return folders;
}

// Read quietly: a file that is no atlas is simply not one here.
bool IsAtlasIndexFile(const fs::path& file) {
  auto text = Content::ReadFile(file);
  if (!text) return false;
  auto j = Json::Parse(*text, nullptr);
  return j && IsAtlasIndex(*j);
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory order is unspecified. Sorting keeps results stable, including which of two sprites
  // with the same name is found first.
  std::sort(files.begin(), files.end());
  return files;
}

// Every atlas index in the folder, plus loose images as whole-image sprites.
std::vector<std::shared_ptr<Sprite>> SpritesInDir(const fs::path& dir) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<std::string> atlasImages;
  auto files = FilesIn(dir);
  // Atlases go first, because their indexes tell which images are atlas pages. With ui.json naming
  // ui.png, and coin.png beside them, the result is the sprites of ui.json followed by one sprite
  // "coin".
  for (const auto& f : files) {
    if (f.extension() != ".json" || !IsAtlasIndexFile(f)) continue;
    std::string image;
    for (auto& s : LoadAtlas(f.string(), &image)) sprites.push_back(std::move(s));
    if (!image.empty()) atlasImages.push_back(image);
  }
  for (const auto& f : files) {
    if (f.extension() != ".png" && f.extension() != ".jpg") continue;
    // Only the file name is compared, so an index must name its image without a folder for the
    // image to be left out here.
    if (std::find(atlasImages.begin(), atlasImages.end(), f.filename().string()) != atlasImages.end()) continue;
    auto tex = Texture2D::FromFile(f.string());
    if (!tex) continue;
    auto s = std::make_shared<Sprite>();
    s->name = f.stem().string();
    s->texture = tex;
    s->rect = {0, 0, tex->width, tex->height};
    sprites.push_back(std::move(s));
  }
  return sprites;
}

}  // namespace

// A second registration for a type replaces the first, but assets already cached by the old loader
// stay cached.
void Resources::RegisterAny(std::type_index type, std::vector<std::string> extensions, AnyLoader load) {
  Loaders()[type] = {std::move(extensions), std::move(load)};
}

// A type without a loader gets an empty list, which AssetBundle::FileOf takes to mean that any
// extension will do.
const std::vector<std::string>& Resources::ExtensionsOf(std::type_index type) {
  static const std::vector<std::string> none;
  auto it = Loaders().find(type);
  return it == Loaders().end() ? none : it->second.extensions;
}

// LoadAny, LoadAllAny and LoadFile all end here, so an asset read through a bundle is shared with
// Load when the path strings are equal. The string is used as given: two spellings of one path
// make two entries.
std::shared_ptr<Asset> Resources::LoadFileAny(std::type_index type, const fs::path& file) {
  auto it = Loaders().find(type);
  if (it == Loaders().end()) {
    Log::Error(std::string("Resources: no loader for asset kind ") + type.name());
    return nullptr;
  }
  auto key = std::make_pair(type, file.string());
  if (auto c = Cache().find(key); c != Cache().end()) return c->second;
  // A file that cannot be used is remembered too, so it is reported once.
  auto asset = it->second.load(file);
  Cache()[key] = asset;
  return asset;
}

std::shared_ptr<Asset> Resources::LoadAny(std::type_index type, const std::string& path, bool logMissing) {
  auto it = Loaders().find(type);
  if (it == Loaders().end()) {
    Log::Error(std::string("Resources: no loader for asset kind ") + type.name());
    return nullptr;
  }
  std::optional<fs::path> file;
  for (const auto& ext : it->second.extensions)
    if ((file = Content::Resolve(path, {ext.c_str()}))) break;
  if (!file) {
    if (logMissing) Log::Warning("Resources: nothing at \"" + path + "\"");
    return nullptr;
  }
  return LoadFileAny(type, *file);
}

void Resources::UnloadAny(std::type_index type, const std::string& path) {
  auto it = Loaders().find(type);
  if (it == Loaders().end()) return;
  // Each extension is tried, not just the first that resolves, because LoadAll may have cached
  // several files that differ only there.
  for (const auto& ext : it->second.extensions)
    if (auto file = Content::Resolve(path, {ext.c_str()})) Cache().erase({type, file->string()});
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllAny(std::type_index type, const std::string& folder) {
  std::vector<std::shared_ptr<Asset>> out;
  auto it = Loaders().find(type);
  if (it == Loaders().end() || !Content::IsDirectory(folder)) return out;
  for (const auto& f : FilesIn(Content::Root() / Content::Aliased(folder))) {
    const auto& exts = it->second.extensions;
    if (std::find(exts.begin(), exts.end(), f.extension().string()) == exts.end()) continue;
    // Files that failed to load are left out, so the list holds no nulls.
    if (auto a = LoadFileAny(type, f)) out.push_back(a);
  }
  return out;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
  if (!Content::Resolve(path, {".json"})) {
    Log::Warning("Resources: nothing at \"" + path + "\"");
    return nullptr;
  }
  return Templates::Load(path);
}

std::vector<GameObject*> Resources::LoadAllTemplates(const std::string& folder) {
  std::vector<GameObject*> out;
  if (!Content::IsDirectory(folder)) return out;
  for (const auto& f : FilesIn(Content::Root() / Content::Aliased(folder)))
    if (f.extension() == ".json")
      if (GameObject* go = Templates::LoadFile(f)) out.push_back(go);
  return out;
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(const std::string& folder) {
  if (!Content::IsDirectory(folder)) return {};
  std::string key = (Content::Root() / Content::Aliased(folder)).string();
  auto& folders = SpriteFolders();
  // An empty result is kept as well, so files added to a known folder are not seen until
  // UnloadAll.
  if (auto it = folders.find(key); it != folders.end()) return it->second;
  return folders[key] = SpritesInDir(Content::Root() / Content::Aliased(folder));
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path, bool logMissing) {
  // "Folder/name" is a sprite of the folder's atlases, or a loose image.
  fs::path p(path);
  // "Icons/coin" splits into folder "Icons" and name "coin". The first request reads the whole
  // folder; later ones only search the kept list, where atlas sprites come before loose images.
  std::string folder = p.parent_path().string();
  std::string name = p.filename().string();
  for (auto& s : LoadAllSprites(folder))
    if (s->name == name) return s;
  if (logMissing) Log::Warning("Resources: no sprite \"" + path + "\"");
  return nullptr;
}

void Resources::FinishNextFrame(std::shared_ptr<AsyncOperation> op, std::function<void()> fill) {
  // The lambda captures nothing on purpose. The closure is gone once this statement ends, while
  // parameters are moved into the coroutine's frame and survive the wait for the next frame.
  StartRoutine(nullptr, [](std::shared_ptr<AsyncOperation> op, std::function<void()> fill) -> Routine {
    op->progress = 0.5f;
    co_await NextFrame();
    // The result is filled in before Finish, so code waiting on the operation finds it in place.
    fill();
    op->Finish();
  }(std::move(op), std::move(fill)));
}

int Resources::UnloadUnused() {
  // Again while something went: an asset may be what held another.
  int dropped = 0;
  // The starting 1 only lets the loop begin and is never added. If passes drop 3, then 1, then 0
  // entries, the result is 4.
  for (std::size_t n = 1; n > 0; dropped += static_cast<int>(n))
    n = std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
  return dropped;
}

std::size_t Resources::CachedCount() { return Cache().size(); }

void Resources::UnloadAll() {
  Cache().clear();
  SpriteFolders().clear();
  Templates::ClearCache();
}

// A path that is neither a folder nor a regular file gives null without a log line. An index that
// cannot be read or parsed is logged and gives null, while a bad entry only costs that entry.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const fs::path& path) {
  std::error_code ec;
  auto bundle = std::make_shared<AssetBundle>();
  bundle->name = path.stem().string();
  if (fs::is_directory(path, ec)) {
    bundle->root_ = path;
    for (auto it = fs::recursive_directory_iterator(path, ec); it != fs::recursive_directory_iterator(); ++it) {
      if (!it->is_regular_file()) continue;
      fs::path rel = fs::relative(it->path(), path);
      fs::path noExt = rel;
      noExt.replace_extension();
      // A file "ui/Button.png" is entered as "ui/Button" and as "Button". The path form overwrites
      // an earlier entry, while emplace keeps the first file that took the short name.
      bundle->index_[noExt.generic_string()] = it->path();
      bundle->index_.emplace(it->path().stem().string(), it->path());
    }
    return bundle;
  }
  if (!fs::is_regular_file(path, ec)) return nullptr;
  auto text = Content::ReadFile(path);
  auto j = text ? Json::Parse(*text, nullptr) : std::nullopt;
  const nlohmann::json* assets = j ? Json::Find(*j, "assets") : nullptr;
  if (!assets || !assets->is_object()) {
    Log::Error(path.string() + ": not an asset bundle index (needs \"assets\")");
    return nullptr;
  }
  // Entries are relative to the index file's own folder: in packs/ui.json, "snd/click.wav" means
  // packs/snd/click.wav. Whether the file exists is not checked here.
  bundle->root_ = path.parent_path();
  for (auto it = assets->begin(); it != assets->end(); ++it) {
    if (!it.value().is_string()) {
      Log::Error(path.string() + ": assets/" + it.key() + ": expected a relative file path");
      continue;
    }
    fs::path rel = it.value().get<std::string>();
    // Entries stay inside the bundle's folder.
    if (rel.is_absolute() || std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; })) {
      Log::Error(path.string() + ": assets/" + it.key() + ": must be a path inside the bundle");
      continue;
    }
    bundle->index_[it.key()] = bundle->root_ / rel;
  }
  return bundle;
}

std::shared_ptr<AssetBundle::CreateRequest> AssetBundle::LoadFromFileAsync(const fs::path& path) {
  auto request = std::make_shared<CreateRequest>();
  // As in FinishNextFrame, the values travel as parameters, so the path is copied and the caller's
  // may go away. The request finishes even on failure, with a null assetBundle.
  StartRoutine(nullptr, [](std::shared_ptr<CreateRequest> r, fs::path path) -> Routine {
    r->progress = 0.5f;
    co_await NextFrame();
    r->assetBundle = LoadFromFile(path);
    r->Finish();
  }(request, path));
  return request;
}

std::optional<fs::path> AssetBundle::FileOf(const std::string& name, const std::vector<std::string>& exts) const {
  auto it = index_.find(name);
  if (it == index_.end()) {
    // The exact name is tried first, since index keys may contain dots. Only then is the extension
    // dropped, so "ui/Button.png" finds "ui/Button".
    fs::path p(name);
    p.replace_extension();
    it = index_.find(p.generic_string());
  }
  if (it == index_.end()) return std::nullopt;
  if (!exts.empty() && std::find(exts.begin(), exts.end(), it->second.extension().string()) == exts.end())
    return std::nullopt;
  return it->second;
}

// Matches exact keys only, without the retry that FileOf makes, so a name with an extension may
// load and still give false here.
bool AssetBundle::Contains(const std::string& name) const { return index_.count(name) > 0; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, file] : index_) names.push_back(name);
  return names;
}

std::vector<std::shared_ptr<Sprite>> AssetBundle::LoadAllSprites() const {
  std::vector<std::shared_ptr<Sprite>> out;
  std::vector<fs::path> seen;
  for (const auto& [name, file] : index_) {
    // A file in a subfolder can be indexed under two names; the list of seen files keeps its
    // sprites from coming out twice.
    if (file.extension() != ".json" || std::find(seen.begin(), seen.end(), file) != seen.end()) continue;
    seen.push_back(file);
    if (IsAtlasIndexFile(file))
      for (auto& s : LoadAtlas(file.string())) out.push_back(std::move(s));
  }
  return out;
}

}  // namespace eng
