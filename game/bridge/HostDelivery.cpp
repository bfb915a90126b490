/*
 * Carries messages from the platform host to objects in the scene. InstallHost gives the host to
 * the engine as a service and adds a frame hook that drains it, and each drained message goes
 * through DeliverHostMessage, which checks the size, finds the target by name and sends the
 * method. A failed delivery ends in the log and a false return, which the hook ignores.
 */
#include "game/bridge/HostDelivery.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace qb {
namespace {

// Names from the host go into the log shortened: a broken host may send anything.
std::string Shown(const std::string& name) {
  constexpr std::size_t kShown = 64;
  return name.size() <= kShown ? name : name.substr(0, kShown) + "...";
}

}  // namespace

bool DeliverHostMessage(const eng::HostMessage& message) {
  // All three strings count together, and a total of exactly 4096 bytes still passes.
  const std::size_t bytes = message.target.size() + message.method.size() + message.value.size();
  if (bytes > kMaxHostMessageBytes) {
    eng::Log::Warning("Host message " + Shown(message.method) + " for " + Shown(message.target) + " is " +
                      std::to_string(bytes) + " bytes, more than " + std::to_string(kMaxHostMessageBytes) +
                      "; dropped");
    return false;
  }
  eng::GameObject* target = eng::GameObject::Find(message.target);
  if (!target) {
    eng::Log::Error("Host message " + Shown(message.method) + ": no scene object \"" + Shown(message.target) + "\"");
    return false;
  }
  try {
    if (target->SendMessage(message.method, message.value) > 0) return true;
    eng::Log::Warning("Host message " + Shown(message.method) + ": \"" + Shown(message.target) +
                      "\" has no such method");
  } catch (const std::exception& e) {
    eng::Log::Error("Host message " + Shown(message.method) + " failed: " + e.what());
  } catch (...) {
    eng::Log::Error("Host message " + Shown(message.method) + " failed");
  }
  return false;
}

eng::HostBridge* InstallHost(eng::Engine& engine, std::unique_ptr<eng::HostBridge> host) {
  if (!host) return nullptr;
  // The move empties host, so the hook and the caller share the pointer AddService returns. It is
  // good only while the engine keeps the service.
  eng::HostBridge* raw = engine.AddService<eng::HostBridge>(std::move(host));
  engine.AddHook(eng::FramePhase::HostMessages,
                 [raw] { raw->DeliverPending([](const eng::HostMessage& m) { DeliverHostMessage(m); }); });
  return raw;
}

}  // namespace qb
