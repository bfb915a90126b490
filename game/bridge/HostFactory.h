#pragma once

#include "game/bridge/DesktopPrompt.h"

#include "engine/platform/HostBridge.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace qb {

struct HostOptions {
  // The scene object carrying the bridge, which receives the host's messages.
  std::string target;
  // Where the desktop keeps its local user id.
  std::string dataDir;
  // The desktop's prompt; null: the system dialog prompt over `window`.
  std::unique_ptr<DesktopPrompt> prompt;
  SDL_Window* window = nullptr;
};

// "desktop" in a window, "scripted:success" headless.
std::string DefaultHostMode(bool headless);

// The host for a --host mode: "desktop", "scripted" (as "scripted:success")
// or "scripted:success|fail|cancel|silent". Null for any other mode, with the
// reason in `error`.
std::unique_ptr<eng::HostBridge> MakeHost(const std::string& mode, HostOptions options, std::string* error = nullptr);

}  // namespace qb
