#pragma once

#include "engine/render/RenderBackend.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class Transform;

// The UI's per-frame work: layout (anchors, grids), building triangles in
// draw order, and finding what the pointer is over.
namespace UiLayout {
// Re-anchors every rectangle below `root` and applies grid layouts, parents first.
void LayoutTree(Transform& root);

// Root canvases a camera draws (world space, then screen space with that camera), in draw order.
std::vector<Canvas*> CanvasesFor(const Camera& camera);
// Overlay canvases (and screen-space canvases without a camera), in draw order.
std::vector<Canvas*> OverlayCanvases();
// The same into `out`, which keeps its storage: the draw runs them every frame.
void CanvasesFor(const Camera& camera, std::vector<Canvas*>& out);
void OverlayCanvases(std::vector<Canvas*>& out);

// Appends the canvas's triangles as `camera` sees them (null: the overlay).
void BuildCanvas(Canvas& canvas, const Camera* camera, bool drawsPixels, QuadBatch& batch);

struct RaycastHit {
  Graphic* graphic;
  GameObject* gameObject;
  Canvas* canvas;
};
// Raycast targets under the screen point, the top-most first.
std::vector<RaycastHit> RaycastAll(const glm::vec2& screenPoint);
// The same into `out`, reusing its storage.
void RaycastAll(const glm::vec2& screenPoint, std::vector<RaycastHit>& out);
}  // namespace UiLayout

}  // namespace eng
