/*
 * Keeps one random player id in a text file and gives it back on later runs.
 * LoadOrCreateLocalUserId takes the first line if ValidId accepts it; otherwise RandomId makes a
 * new id and WriteId stores it.
 */
#include "game/bridge/LocalUserId.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace qb {
namespace {

namespace fs = std::filesystem;

// Ids made by RandomId must pass here or they would be replaced at every start: "local-" and 32
// hex digits make 38 characters, within the 64.
bool ValidId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string RandomId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "local-";
  for (int i = 0; i < 32; ++i) id += kHex[device() & 0x0F];
  return id;
}

// Written beside the final name and renamed over it, so a crash leaves either
// no file or a whole one.
bool WriteId(const fs::path& file, const std::string& id, std::string& why) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  const fs::path temp = file.string() + ".tmp";
  {
    // The inner scope closes the stream before the rename, which Windows can refuse for an open
    // file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    out.flush();
    if (!out) {
      why = "cannot write " + temp.string();
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    why = ec.message();
    // The reason is copied first because this call overwrites ec.
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string LoadOrCreateLocalUserId(const std::string& dataDir) {
  const fs::path file = fs::path(dataDir.empty() ? "." : dataDir) / kLocalUserIdFile;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::string id;
    std::getline(in, id);
    // getline drops only the newline, and binary mode leaves the carriage return of a Windows line
    // end.
    if (!id.empty() && id.back() == '\r') id.pop_back();
    if (ValidId(id)) return id;
    eng::Log::Warning("DesktopHost: " + file.string() + " holds no valid id; making a new one");
  }
  const std::string id = RandomId();
  std::string why;
  if (!WriteId(file, id, why)) {
    eng::Log::Error("DesktopHost: cannot keep the local user id in " + file.string() + " (" + why +
                    "); it lasts this run only");
  }
  return id;
}

}  // namespace qb
