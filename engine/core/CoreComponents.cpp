#include "engine/core/CoreComponents.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterCoreComponents() { TypeRegistry::Get().Register<Transform>("Transform"); }

}  // namespace eng
