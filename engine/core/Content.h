#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace eng {

// The content root and how resource paths map to files: "CSV_US/level" is
// <root>/CSV_US/level.csv, "Prefabs/Enemy/Soldier01" is
// <root>/Prefabs/Enemy/Soldier01.json. `--assets` replaces the root.
namespace Content {
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();
// The first existing file for `resourcePath` with one of `extensions`
// (".json", ".csv", ...), or the path itself if it already has one.
std::optional<std::filesystem::path> Resolve(const std::string& resourcePath,
                                             std::initializer_list<const char*> extensions);
bool IsDirectory(const std::string& resourcePath);
// Resource paths whose first folder is `from` read from `to` instead (a
// language's sprite folder standing in for the one templates name). An
// empty `to`, or `to` equal to `from`, removes the alias.
void SetFolderAlias(const std::string& from, const std::string& to);
// The path with its first folder aliased, as Resolve reads it.
std::string Aliased(const std::string& resourcePath);
// How errors name a file: its path inside the content root
// ("Prefabs/Maps/desert01.json"), or the path as given when it lies outside.
std::string DisplayName(const std::filesystem::path& file);
// Whole file as bytes; nullopt if it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
}  // namespace Content

}  // namespace eng
