#pragma once

#include <string>

namespace qb {

// The desktop's stand-in for the publisher's player id: made once at random
// and kept in the data folder, so tracking sees the same player every run.
// A file that cannot be read or holds no valid id is replaced; where the
// folder cannot be written the id is logged as lasting this run only.
std::string LoadOrCreateLocalUserId(const std::string& dataDir);

inline constexpr const char* kLocalUserIdFile = "DesktopUserId.txt";

}  // namespace qb
