#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Graphic;

// A clickable area: a press and release over it invokes onClick, when the
// button and every canvas group above it are interactable. Its target
// graphic is tinted while pressed or not interactable.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  UiEvent onClick;
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  bool colorTint = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable itself and through every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool pressed_ = false;
};

}  // namespace eng
