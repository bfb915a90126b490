/*
 * Runs the base form's Awake, then tints its event image a mostly opaque grey and turns its button
 * off.
 */
#include "game/screens/home/IAPLoadingView.h"

#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace qb {

void IAPLoadingView::Awake() {
  Form::Awake();
  if (eng::RawImage* blocker = m_EventImg.get()) blocker->set_color(eng::Color(0.59f, 0.59f, 0.59f, 0.9f));
  if (eng::Button* button = m_EventButton.get()) button->set_enabled(false);
}

}  // namespace qb
