#include "game/screens/ScreenComponents.h"

#include "game/core/ui/Form.h"
#include "game/screens/home/IAPLoadingView.h"
#include "game/screens/home/LoadingView.h"
#include "game/screens/home/TipsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterScreenComponents() {
  auto& types = eng::TypeRegistry::Get();
  types.Register<LoadingView>("LoadingView")
      .Base<Form>()
      .Field("type", &LoadingView::type)
      .Field("m_ProgressImg", &LoadingView::m_ProgressImg)
      .Field("m_ProgressText", &LoadingView::m_ProgressText);
  types.Register<TipsView>("TipsView").Base<Form>().Field("m_TipsText", &TipsView::m_TipsText).Field("oriPos", &TipsView::oriPos);
  types.Register<IAPLoadingView>("IAPLoadingView").Base<Form>();
}

}  // namespace qb
