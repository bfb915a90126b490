#pragma once

namespace qb {

// Registers VelkPlugin, VelkPlugin_Vostrel and ADMgr with the engine, with
// the host messages as methods callable by name.
void RegisterBridgeComponents();

}  // namespace qb
