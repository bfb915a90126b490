/*
 * Enters the screen classes in the engine's type registry. The Base calls link Form to DirtyNode
 * and both concrete layers to FormLayer, each base being registered before the types that name it.
 * Form also exposes OnBlockTouchEvent, so it can be reached by name.
 */
#include "game/core/ui/FormComponents.h"

#include "game/core/ui/DirtyNode.h"
#include "game/core/ui/Form.h"
#include "game/core/ui/FormLayer.h"
#include "game/core/ui/FormManager.h"
#include "game/core/ui/FullScreenAdapter.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/core/ui/ViewShow.h"

#include "engine/core/TypeRegistry.h"

namespace qb {

void RegisterFormComponents() {
  auto& types = eng::TypeRegistry::Get();
  types.Register<DirtyNode>("DirtyNode");
  types.Register<Form>("Form").Base<DirtyNode>().Method("OnBlockTouchEvent", &Form::OnBlockTouchEvent);
  types.Register<FormLayer>("FormLayer");
  types.Register<MainFormLayer>("MainFormLayer").Base<FormLayer>();
  types.Register<TipsFormLayer>("TipsFormLayer").Base<FormLayer>();
  types.Register<FormManager>("FormManager");
  types.Register<FullScreenAdapter>("FullScreenAdapter");
  types.Register<ViewShow>("ViewShow");
}

}  // namespace qb
