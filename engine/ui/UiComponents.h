#pragma once

namespace eng {

// Registers the UI component types (RectTransform, Canvas, Image, RawImage,
// Text, Button, ScrollRect, GridLayoutGroup, CanvasGroup, Mask, EventSystem)
// with their template fields, after the render types. Safe to call again.
void RegisterUiComponents();

}  // namespace eng
