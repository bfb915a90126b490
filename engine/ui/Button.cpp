/*
 * Turns pointer events into a pressed state and onClick, and picks the graphic's tint from that
 * state each LateUpdate.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (Transform* t = transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      // This group's own flag was checked first; only the groups further up are skipped.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
  // A disabled component is sent no pointer events, so the press is dropped here, or the button
  // would come back still pressed.
  pressed_ = false;
  if (Graphic* g = targetGraphic.get(); g && colorTint) g->set_tint(normalColor);
}

void Button::LateUpdate() {
  Graphic* g = targetGraphic.get();
  if (!g || !colorTint) return;
  g->set_tint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace eng
