/*
 * Reads the environment on every call and only builds a string; an unset, empty or relative
 * variable falls through to the next choice.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>

namespace eng {

std::string DefaultDataFolder(const std::string& appName) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + appName;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/" + appName;
  return "./" + appName + "-data";
}

}  // namespace eng
