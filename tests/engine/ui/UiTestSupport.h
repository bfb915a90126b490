/*
 * Builds small UI trees for layout tests: a canvas as the root, rectangles placed under it, and
 * their pixels read back for comparison. Making the canvas also registers the UI components, so it
 * comes first.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace eng::test {

inline EngineOptions ScreenOf(int w, int h) {
  EngineOptions o;
  o.screenWidth = w;
  o.screenHeight = h;
  return o;
}

inline Canvas* MakeCanvas(bool scaleWithScreen = true) {
  RegisterUiComponents();
  GameObject* go = GameObject::Create("Canvas");
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->scaleWithScreenSize = scaleWithScreen;
  // Runs after the scale flag is set, so the root is worked out for the chosen mode.
  canvas->UpdateRootTransform();
  return canvas;
}

inline RectTransform* MakeRect(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                               glm::vec2 position, glm::vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(position);
  return rt;
}

// The rectangle's screen pixels on an overlay canvas (world units are pixels there).
inline Rect PixelRect(const RectTransform& rt) {
  // Corners 0 and 2 serve as minimum and maximum, which describes a rectangle only while it is not
  // rotated.
  glm::vec3 c[4];
  rt.GetWorldCorners(c);
  return Rect::MinMax(glm::vec2(c[0]), glm::vec2(c[2]));
}

}  // namespace eng::test
