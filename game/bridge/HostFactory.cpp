/*
 * Turns a mode string into a host ready to install: a desktop one with its prompt and stored user
 * id, or a scripted one playing a preset.
 */
#include "game/bridge/HostFactory.h"

#include "game/bridge/DesktopHost.h"
#include "game/bridge/LocalUserId.h"
#include "game/bridge/ScriptedHostPresets.h"

namespace qb {

std::string DefaultHostMode(bool headless) { return headless ? "scripted:success" : "desktop"; }

std::unique_ptr<eng::HostBridge> MakeHost(const std::string& mode, HostOptions options, std::string* error) {
  if (mode == "desktop") {
    std::unique_ptr<DesktopPrompt> prompt = std::move(options.prompt);
    if (!prompt) prompt = std::make_unique<SystemDialogPrompt>(options.window);
    return std::make_unique<DesktopHost>(options.target, LoadOrCreateLocalUserId(options.dataDir), std::move(prompt));
  }
  constexpr std::string_view kScripted = "scripted";
  if (mode.starts_with(kScripted)) {
    std::string preset = "success";
    // Plain "scripted" keeps the success preset, and "scripted:fail" takes the text after the
    // colon. "scriptedfail" clears the preset, which matches no name, so it ends in the error
    // below.
    if (mode.size() > kScripted.size()) {
      if (mode[kScripted.size()] == ':')
        preset = mode.substr(kScripted.size() + 1);
      else
        preset.clear();
    }
    if (auto parsed = ParseScriptedPreset(preset)) return MakeScriptedHost(*parsed, options.target);
  }
  if (error) *error = "unknown host \"" + mode + "\" (desktop, or scripted:success|fail|cancel|silent)";
  return nullptr;
}

}  // namespace qb
