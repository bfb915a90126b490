/*
 * Turns resource paths into files under one content root and reads files whole. Resolve and
 * IsDirectory first check the path, then swap its first folder through the alias table, then join
 * the result to the root. The root and the aliases are shared by the whole process, so changing
 * either one affects later lookups. A missing file comes back as nullopt or false.
 */
#include "engine/core/Content.h"

#include <fstream>
#include <map>
#include <sstream>

namespace eng::Content {
namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = "assets";
  return root;
}

std::map<std::string, std::string>& Aliases() {
  static std::map<std::string, std::string> aliases;
  return aliases;
}

// Resource paths never leave the content root.
bool SafeRelative(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  // Compares whole path parts, so "a/../b" is refused while a name such as "a..b" passes.
  std::filesystem::path p(path);
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

void SetRoot(const std::filesystem::path& root) { RootPath() = root; }

void SetFolderAlias(const std::string& from, const std::string& to) {
  if (to.empty() || to == from)
    Aliases().erase(from);
  else
    Aliases()[from] = to;
}

std::string Aliased(const std::string& resourcePath) {
  if (Aliases().empty()) return resourcePath;
  std::size_t slash = resourcePath.find('/');
  // Without a slash, find gives npos and substr takes the whole string, so a bare folder name is
  // aliased too. With "Sprites" mapped to "Sprites_FR", "Sprites/ui/ok" becomes
  // "Sprites_FR/ui/ok".
  auto it = Aliases().find(resourcePath.substr(0, slash));
  if (it == Aliases().end()) return resourcePath;
  return slash == std::string::npos ? it->second : it->second + resourcePath.substr(slash);
}
const std::filesystem::path& Root() { return RootPath(); }

std::optional<std::filesystem::path> Resolve(const std::string& resourcePath,
                                             std::initializer_list<const char*> extensions) {
  if (!SafeRelative(resourcePath)) return std::nullopt;
  std::error_code ec;
  std::filesystem::path base = RootPath() / Aliased(resourcePath);
  for (const char* ext : extensions) {
    std::filesystem::path candidate = base;
    // Appends text with no separator and replaces nothing: "a.b" with ".json" becomes "a.b.json".
    // The order of the extensions decides which file wins, and the bare path is tried last.
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  if (std::filesystem::is_regular_file(base, ec)) return base;
  return std::nullopt;
}

bool IsDirectory(const std::string& resourcePath) {
  if (!SafeRelative(resourcePath)) return false;
  std::error_code ec;
  return std::filesystem::is_directory(RootPath() / Aliased(resourcePath), ec);
}

std::string DisplayName(const std::filesystem::path& file) {
  // Works on the path text alone, so the file need not exist. With root "assets",
  // "assets/Maps/a.json" gives "Maps/a.json", while "other/a.json" gives a path starting with ".."
  // and is returned as passed in.
  std::filesystem::path rel = file.lexically_normal().lexically_relative(RootPath().lexically_normal());
  if (rel.empty() || *rel.begin() == "..") return file.string();
  return rel.generic_string();
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Read into a string of the file's size: a growing stream and its copy
  // would hold a big mesh's text three times over while it loads.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // On error file_size returns the largest possible value, so the length must come from ec and not
  // from size.
  std::string text(ec ? 0 : static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than its reported size sets the fail state, which also skips the tail read
  // below; trimming to gcount keeps just the bytes that arrived.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  // What the size did not tell (a file that grew, or one of no known size).
  if (in && in.peek() != std::char_traits<char>::eof()) {
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad()) return std::nullopt;
    text += rest.str();
  }
  return text;
}

}  // namespace eng::Content
