/*
 * Parses JSON text in two passes and gives typed reads whose failures are worded for the log.
 * Parse first runs the text through DepthProbe, which keeps one frame per open object or list, and
 * builds the tree only if the probe accepts it. A failed Read leaves its complaint in JsonErrors
 * through Expected; ReadMember then takes it and logs it at the member's path.
 */
#include "engine/core/JsonRead.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"

#include <vector>

namespace eng {

void JsonErrors::Error(const std::string& below, const std::string& message) {
  // With at_ "/children/0" and below "texture" this reports at "/children/0/texture".
  ErrorAt(below.empty() ? at_ : at_ + "/" + below, message);
}

void JsonErrors::ErrorAt(const std::string& path, const std::string& message) {
  std::string line = file_ + ": " + (path.empty() ? "/" : path) + ": " + message;
  // The set holds the whole line, so the same message at another path is still logged, while a
  // repeat leaves the error count alone.
  if (!logged_.insert(line).second) return;
  ++errors_;
  Log::Error(line);
}

// Returns false by way of Expected, so a Read can return this call directly.
bool JsonErrors::OutOfRange(const nlohmann::json& value) {
  return Expected("a number in range, not " + Json::Describe(value));
}

std::string JsonErrors::TakeProblem(const std::string& fallback) {
  std::string problem = expected_.empty() ? fallback : "expected " + expected_;
  // Cleared so that this complaint cannot turn up again under a later field.
  expected_.clear();
  return problem;
}

namespace Json {
namespace {

// Walks the text without building anything, to find how deep it nests and
// where, before the real parse builds a tree of that depth.
class DepthProbe : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::string error;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // The parser reports a key only inside an open object, so there is a frame to write to.
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    std::string what = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, ..." reads better without its tag.
    if (std::size_t tag = what.find("] "); what.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
      what = what.substr(tag + 2);
    error = "not valid JSON: " + what;
    // Returning false from a handler ends the parse, and sax_parse then returns false.
    return false;
  }

 private:
  struct Frame {
    bool list = false;
    // Items begun so far in a list, so the current index is count - 1. Stays 0 for an object,
    // whose place is named by its key.
    std::size_t count = 0;
    std::string key;
  };

  bool Value() {
    if (!frames_.empty() && frames_.back().list) ++frames_.back().count;
    return true;
  }
  bool Open(bool list) {
    // A container is itself an item of the list around it. It must be counted before the path is
    // built, or a first item would leave count at 0 and count - 1 would wrap around.
    Value();
    // With 128 containers open, the next one is refused before it gets a frame.
    if (static_cast<int>(frames_.size()) >= kMaxJsonDepth) {
      std::string path;
      // A frame with key "a" and then a list on its third item give "/a/2".
      for (const Frame& f : frames_) path += "/" + (f.list ? std::to_string(f.count - 1) : f.key);
      error = path + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    frames_.push_back(Frame{list, 0, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  std::vector<Frame> frames_;
};

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string* error) {
  DepthProbe probe;
  if (!nlohmann::json::sax_parse(text, &probe)) {
    if (error) *error = probe.error.empty() ? "not valid JSON" : probe.error;
    return std::nullopt;
  }
  // The depth is known to be within the limit here, so building the tree cannot nest further. With
  // exceptions off, a failure comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, const std::string& name) {
  auto text = Content::ReadFile(file);
  if (!text) {
    Log::Error(name + ": cannot be read");
    return std::nullopt;
  }
  std::string error;
  auto j = Parse(*text, &error);
  if (!j) Log::Error(name + ": " + error);
  return j;
}

const nlohmann::json* Find(const nlohmann::json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

std::string Describe(const nlohmann::json& j) {
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  // 1e400 reads as infinity, which JSON would print as null.
  if (j.is_number_float() && !std::isfinite(j.get<double>())) return "a number too large to hold";
  // The replace handler puts a substitute character where a string holds invalid UTF-8; the
  // default one would throw.
  std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The limit is in bytes: a text of 41 is cut to 37 and the dots bring it to 40.
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

bool Read(const nlohmann::json& j, bool& out, JsonErrors& errors) {
  // Nothing is converted: 1 and "true" are both refused.
  if (!j.is_boolean()) return errors.Expected("true or false");
  out = j.get<bool>();
  return true;
}

bool Read(const nlohmann::json& j, std::string& out, JsonErrors& errors) {
  if (!j.is_string()) return errors.Expected("a string");
  out = j.get<std::string>();
  return true;
}

}  // namespace Json

}  // namespace eng
