/*
 * Puts two component types in the type registry; KeepAcrossLoads acts once, passing its object to
 * DontDestroyOnLoad in Awake.
 */
#include "engine/core/CoreComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void KeepAcrossLoads::Awake() { DontDestroyOnLoad(gameObject()); }

void RegisterCoreComponents() {
  TypeRegistry::Get().Register<Transform>("Transform");
  TypeRegistry::Get().Register<KeepAcrossLoads>("KeepAcrossLoads");
}

}  // namespace eng
