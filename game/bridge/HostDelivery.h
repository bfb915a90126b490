#pragma once

#include "engine/platform/HostBridge.h"

#include <cstddef>
#include <memory>

namespace eng {
class Engine;
}

namespace qb {

// No message the game understands comes near this; a longer one is dropped.
inline constexpr std::size_t kMaxHostMessageBytes = 4096;

// Hands one host message to its scene object: GameObject::Find(target) then
// SendMessage(method, value). An unknown target, a method nobody registered,
// an oversized message or a handler that throws is logged and the game goes
// on. Returns whether a method was called.
bool DeliverHostMessage(const eng::HostMessage& message);

// Makes `host` the engine's HostBridge service (the bridge calls it from
// there) and delivers its messages at the start of every frame, in the
// HostMessages phase. Returns the host, owned by the engine.
eng::HostBridge* InstallHost(eng::Engine& engine, std::unique_ptr<eng::HostBridge> host);

}  // namespace qb
