#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

// How deep content JSON may nest, objects and lists counted together. A file
// that goes deeper is refused whole, with the path where it passed the
// limit, so no reader of templates, scenes or assets can run off the stack.
inline constexpr int kMaxJsonDepth = 128;

// Problems found while reading one content file. Each distinct problem is
// logged once at error level as "<file>: <json path>: <message>", where the
// path is the field's place in the file ("/children/0/components/1
// (SpawnPoint)/actType"). A loader makes one for the file it reads and drops
// it when done.
class JsonErrors {
 public:
  explicit JsonErrors(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // The path of the value being read now; readers deeper down report at it.
  const std::string& at() const { return at_; }
  void set_at(std::string path) { at_ = std::move(path); }

  // At a path below at(): "texture" is at() + "/texture"; "" is at() itself.
  void Error(const std::string& below, const std::string& message);
  // At a path from the file's top ("" is the top itself).
  void ErrorAt(const std::string& path, const std::string& message);
  int errorCount() const { return errors_; }

  // A typed read that fails says what it wanted ("an integer") and returns
  // false; whoever called it logs the problem at the field's path.
  bool Expected(std::string what) {
    expected_ = std::move(what);
    return false;
  }
  bool OutOfRange(const nlohmann::json& value);
  // The failed read's complaint ("expected an integer"), or `fallback`; cleared.
  std::string TakeProblem(const std::string& fallback);

 private:
  std::string file_;
  std::string at_;
  std::string expected_;
  std::set<std::string> logged_;
  int errors_ = 0;
};

namespace Json {

// Parses a whole file's text. On failure nullopt, and `error` says why and
// where: "not valid JSON: ... at line 3, column 7" or "/children/0/...:
// nested deeper than 128 levels".
std::optional<nlohmann::json> Parse(std::string_view text, std::string* error);
// Reads and parses one content file; a failure is logged once as "<name>: <why>".
std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, const std::string& name);

// The member `key` of an object, or null when `j` is no object or lacks it.
const nlohmann::json* Find(const nlohmann::json& j, std::string_view key);

// A short description of a value for messages: scalars as written, "a list", "an object".
std::string Describe(const nlohmann::json& j);

// The typed reads. Each leaves `out` alone and tells `errors` what it wanted
// when the value does not fit, and never throws.
bool Read(const nlohmann::json& j, bool& out, JsonErrors& errors);
bool Read(const nlohmann::json& j, std::string& out, JsonErrors& errors);

// Integers take whole numbers inside the type's range (2 and 2.0; not 2.5,
// not 1e300); floating types take finite numbers inside theirs.
template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
bool Read(const nlohmann::json& j, T& out, JsonErrors& errors) {
  if constexpr (std::is_integral_v<T>) {
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      std::uint64_t u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(L::max())) return errors.OutOfRange(j);
      out = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      std::int64_t i = j.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(L::max())) return errors.OutOfRange(j);
      } else {
        if (i < static_cast<std::int64_t>(L::min()) || i > static_cast<std::int64_t>(L::max())) return errors.OutOfRange(j);
      }
      out = static_cast<T>(i);
      return true;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      if (std::isfinite(d) && d != std::trunc(d)) return errors.Expected("an integer");
      // Both bounds are powers of two (or zero), so the comparison is exact.
      const double lo = static_cast<double>(L::min()), hi = std::ldexp(1.0, L::digits);
      if (!std::isfinite(d) || d < lo || d >= hi) return errors.OutOfRange(j);
      out = static_cast<T>(d);
      return true;
    }
    return errors.Expected("an integer");
  } else {
    if (!j.is_number()) return errors.Expected("a number");
    double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return errors.OutOfRange(j);
    out = static_cast<T>(d);
    return true;
  }
}

// A member of an object read as above; false (and logged at at()/key) when
// present but wrong, so the field keeps its default. Absent is fine.
template <class T>
bool ReadMember(const nlohmann::json& object, std::string_view key, T& out, JsonErrors& errors) {
  const nlohmann::json* v = Find(object, key);
  if (!v) return true;
  if (Read(*v, out, errors)) return true;
  errors.Error(std::string(key), errors.TakeProblem("wrong value " + Describe(*v)));
  return false;
}

}  // namespace Json

}  // namespace eng
