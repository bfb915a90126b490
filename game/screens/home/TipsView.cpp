/*
 * Plays a one-second message: the text is reset, rises 20 units in the first half second, fades in
 * the second, and the form then closes.
 */
#include "game/screens/home/TipsView.h"

#include "game/core/ui/FormLayer.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <string>

namespace qb {

void TipsView::Awake() {
  Form::Awake();
  if (eng::RawImage* blocker = m_EventImg.get()) {
    blocker->set_color(eng::Color(0.0f, 0.0f, 0.0f, 0.0f));
    blocker->raycastTarget = false;
  }
  m_BlockTouchListener.Release();
}

void TipsView::OnOpen() {
  eng::Text* text = m_TipsText.get();
  if (!text) return;
  text->set_text(m_Params.empty() ? std::string() : m_Params[0].As<std::string>());
  eng::Transform* t = text->transform();
  // Old tweens must stop before the position and alpha are reset, or they would go on moving the
  // text away from its start.
  eng::Tweens::Kill(text->gameObject());
  t->set_localPosition(oriPos);
  eng::Color color = text->color();
  color.a = 1.0f;
  text->set_color(color);
  eng::DOLocalMoveY(t, oriPos.y + 20.0f, 0.5f);
  // The form may be gone before the fade ends, so the callback tests this reference before using
  // it.
  eng::Ref<TipsView> self(this);
  eng::DOFade(text, 0.0f, 0.5f).SetDelay(0.5f).OnComplete([self] {
    if (!self) return;
    if (FormLayer* layer = self->Layer())
      layer->CloseForm(self.get());
    else
      self->Close();
  });
}

}  // namespace qb
