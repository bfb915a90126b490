/*
 * Describes the input components to the engine's type registry: the name of each, the fields that
 * can be set and the methods that can be called by name. Templates refer to the strings, so
 * renaming a C++ member must leave its string as it is.
 */
#include "game/input/InputComponents.h"

#include "game/input/Control.h"
#include "game/input/JoyStick2.h"
#include "game/input/LongPress.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace qb {

void RegisterInputComponents() {
  auto& registry = eng::TypeRegistry::Get();
  registry.Register<JoyStick2>("JoyStick2").Field("m_Stick", &JoyStick2::m_Stick).Field("m_StickBg", &JoyStick2::m_StickBg);
  // A button needs both methods of its direction: Down alone would leave the direction held and
  // send no click.
  registry.Register<Control>("Control")
      .Field("delay", &Control::delay)
      .Method("OnFire", &Control::OnFire)
      .Method("OnUpDown", &Control::OnUpDown)
      .Method("OnUpUp", &Control::OnUpUp)
      .Method("OnDownDown", &Control::OnDownDown)
      .Method("OnDownUp", &Control::OnDownUp)
      .Method("OnLeftDown", &Control::OnLeftDown)
      .Method("OnLeftUp", &Control::OnLeftUp)
      .Method("OnRightDown", &Control::OnRightDown)
      .Method("OnRightUp", &Control::OnRightUp);
  registry.Register<LongPress>("LongPress").Field("longPress", &LongPress::longPress);
}

}  // namespace qb
