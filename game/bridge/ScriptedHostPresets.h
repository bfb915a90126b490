#pragma once

#include "engine/platform/ScriptedHost.h"

#include <memory>
#include <optional>
#include <string>

namespace qb {

// The answers of the scripted host for headless runs, the bot and tests. Every
// answer comes at the start of the next frame. All of them log in with
// kScriptedUserId and answer the device queries; they differ in adverts and
// purchases:
//   success  rewarded "0" then "2", interstitial "3", purchase "0&_&" + id
//   fail     rewarded "1", interstitial "4", purchase "1&_&" + id
//   cancel   rewarded "2" (closed early), interstitial "3", purchase "2&_&" + id
//   silent   no message at all, not even the login
enum class ScriptedPreset { Success, Fail, Cancel, Silent };

inline constexpr const char* kScriptedUserId = "scripted-player";

// "success", "fail", "cancel", "silent".
std::optional<ScriptedPreset> ParseScriptedPreset(const std::string& name);

std::unique_ptr<eng::ScriptedHost> MakeScriptedHost(ScriptedPreset preset, const std::string& target);

}  // namespace qb
