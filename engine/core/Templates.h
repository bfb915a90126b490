#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class LoadContext;

// Templates are JSON object trees (docs/content-format.md). Loading one builds
// it outside every scene, runs no hooks, and caches it by resource path;
// Instantiate makes live copies.
namespace Templates {
// The cached template at "Prefabs/Enemy/Soldier01" (<root>/Prefabs/Enemy/Soldier01.json); null, logged, if missing.
GameObject* Load(const std::string& resourcePath);
// The same for a file anywhere (bundles), cached by file.
GameObject* LoadFile(const std::filesystem::path& file);
// Builds one object tree from JSON, in template space. `file` names the source in errors.
GameObject* Build(const nlohmann::json& json, const std::string& file);
// The same from a file's text, parsed as every content file is (Json::Parse); null, logged, when it does not parse.
GameObject* BuildText(std::string_view text, const std::string& file);
// Builds every entry of a scene's "objects" list, in order.
std::vector<GameObject*> BuildList(const nlohmann::json& list, const std::string& file);
// Forgets every cached template (their objects stay until their world ends).
void ClearCache();
// Forgets one cached template and destroys it, for content needed only while
// something is built from it; copies already made stay, and the next Load
// reads the file again.
void Unload(GameObject* root);
// Rounds of use (a game's levels): every template asked for from now on, or
// marked, counts as used in the new round. Returns the round.
std::uint64_t BeginRound();
// Counts a template handed out from a cache of the caller's own as asked for.
void MarkUsed(const GameObject* root);
// Unloads the cached templates under `folder` (a resource path such as
// "Prefabs/") last asked for before `round`; returns how many went.
int UnloadUsedBefore(std::uint64_t round, const std::string& folder);
// How many templates are cached.
std::size_t CachedCount();
}  // namespace Templates

}  // namespace eng
