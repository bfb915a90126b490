// The tracking request's URL built from an endpoint, a user id and event
// keys that all come from outside (settings, the host, the game). The parts
// are cut at zero bytes: endpoint, id, then key, value, key, value...
#include "FuzzSupport.h"

#include "game/bridge/TrackUrl.h"

#include "engine/core/Time.h"

#include <string>

namespace {

bool SafeByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '*' || c == ':';
}

// An encoded part holds only safe bytes and %XX escapes, so it can never add
// a key or end the query.
bool EncodedSafely(const std::string& encoded) {
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (SafeByte(encoded[i])) continue;
    if (encoded[i] != '%' || i + 2 >= encoded.size() || !hex(encoded[i + 1]) || !hex(encoded[i + 2])) return false;
    i += 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::fuzz::QuietOnce();
  std::vector<std::string> parts = qb::fuzz::SplitInput(data, size, 40);
  const std::string endpoint = parts[0];
  const std::string userId = parts.size() > 1 ? parts[1] : "";
  qb::ParamDic event;
  for (std::size_t i = 2; i + 1 < parts.size(); i += 2) event.Set(parts[i], parts[i + 1]);
  int offsetMinutes = size > 0 ? (static_cast<int>(data[size - 1]) - 128) * 7 : 0;
  const eng::LocalDateTime now = eng::MakeLocalDateTime(1709427907 + static_cast<int64_t>(size) * 86400, offsetMinutes);

  const std::string url = qb::BuildTrackUrl(endpoint, userId, 201, now, event);
  if (url.compare(0, endpoint.size(), endpoint) != 0) __builtin_trap();
  for (const std::string& part : parts)
    if (!EncodedSafely(qb::PercentEncodeQueryPart(part))) __builtin_trap();
  (void)qb::FormatTrackTimezone(offsetMinutes);
  return 0;
}
