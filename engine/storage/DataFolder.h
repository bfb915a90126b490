#pragma once

#include <string>

namespace eng {

// The folder a game keeps its saves and settings in when no --data-dir is
// given: $XDG_DATA_HOME/<appName>, else $HOME/.local/share/<appName>, else
// ./<appName>-data when the environment names no home at all. Relative XDG
// paths are ignored, as the XDG rules say. The folder is not created here;
// KeyedStore::Save creates it on first write.
std::string DefaultDataFolder(const std::string& appName);

}  // namespace eng
