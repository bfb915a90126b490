/*
 * Lays out canvas trees, turns them into quads and finds the graphics under a screen point, in
 * each case by a recursive walk from parent to child. Drawing and picking choose canvases through
 * the same functions and visit a node's own graphics before its children, so hits gathered in draw
 * order only need reversing. Alpha, clip and blocking state are passed down by value, so one
 * subtree can't change what its siblings get. Neither the draw walk nor the ray walk calls for
 * layout itself.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace eng::UiLayout {
namespace {

// Screen pixels per world unit at the canvas's distance from the camera.
float PixelsPerWorldUnit(const Camera* cam, const glm::vec3& at) {
  if (!cam) return 1.0f;
  const float h = cam->pixelRect().height;
  // orthographicSize is half the height of the view: 720 pixels at size 5 give 720 / 10 = 72 per
  // unit.
  if (cam->orthographic) return h / std::max(2.0f * cam->orthographicSize, 1e-6f);
  // Depth is positive in front of the camera, and a point nearer than 0.01 or behind it counts as
  // 0.01. At depth 10 with a 90 degree field of view, 720 pixels give 720 / (2 * 10 * 1) = 36 per
  // unit.
  float z = glm::vec3(cam->worldToCameraMatrix() * glm::vec4(at, 1.0f)).z;
  return h / std::max(2.0f * std::max(z, 0.01f) * std::tan(glm::radians(cam->fieldOfView) * 0.5f), 1e-6f);
}

struct Build {
  const Camera* camera;
  bool drawsPixels;
  float pixelsPerWorldUnit;
  QuadBatch* batch;
};

// The result is the upright box around the four projected corners, so a rotated mask clips to its
// bounding box, not to its own outline.
Rect ScreenRectOf(const RectTransform& rt, const glm::mat4& world, const Camera* cam) {
  glm::vec3 corners[4];
  rt.GetLocalCorners(corners);
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (auto& c : corners) {
    glm::vec3 w(world * glm::vec4(c, 1.0f));
    glm::vec2 s = RectTransformUtility::WorldToScreenPoint(cam, w);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return Rect::MinMax(lo, hi);
}

void Walk(Transform& t, const glm::mat4& parentWorld, float alpha, std::optional<Rect> clip, const Build& b) {
  GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  const glm::mat4 world = parentWorld * t.localMatrix();
  const Mask* mask = nullptr;
  // Groups are gathered before anything is drawn, so a CanvasGroup also fades graphics listed
  // ahead of it on the same object. A group of 0.5 under a parent's 0.5 gives 0.25, or 0.5 if it
  // ignores its parents.
  for (const auto& c : go->components()) {
    if (!c->alive() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) alpha = g->ignoreParentGroups ? g->alpha() : alpha * g->alpha();
    if (auto* m = dynamic_cast<const Mask*>(c.get())) mask = m;
  }
  if (alpha <= 0.0f) return;
  // The length of the first matrix column is the world scale along x: scale 2 at 36 pixels per
  // unit gives 72.
  const float pixelScale = glm::length(glm::vec3(world[0])) * b.pixelsPerWorldUnit;
  for (const auto& c : go->components()) {
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->alive() || !g->enabled()) continue;
    if (mask && !mask->showMaskGraphic) continue;
    // The context points at this call's own clip, so it holds only while Populate runs.
    UiDrawContext ctx{world, alpha, clip ? &*clip : nullptr, pixelScale, b.drawsPixels};
    g->Populate(ctx, *b.batch);
  }
  // The clip narrows only after the node's own graphics are drawn, so a mask cuts its descendants
  // and not itself. Nested masks intersect.
  if (mask)
    if (auto* rt = dynamic_cast<const RectTransform*>(&t)) {
      Rect r = ScreenRectOf(*rt, world, b.camera);
      clip = clip ? clip->Intersect(r) : r;
    }
  for (Transform* child : t.children()) Walk(*child, world, alpha, clip, b);
}

// Appends hits in draw order. A false `blocks` does not end the walk, because a group further down
// that ignores its parents can turn it back on; a point outside a mask does end it for the whole
// subtree.
void RayWalk(Transform& t, const Camera* cam, const glm::vec2& screen, bool blocks, Canvas* canvas, std::vector<RaycastHit>& out) {
  GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  auto* rt = dynamic_cast<RectTransform*>(&t);
  for (const auto& c : go->components()) {
    if (!c->alive() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    if (dynamic_cast<const Mask*>(c.get()) && rt && !RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, cam)) return;
  }
  if (blocks && rt) {
    for (const auto& c : go->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->alive() || !g->enabled() || !g->raycastTarget) continue;
      glm::vec2 local;
      if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, cam, local) && g->RaycastLocal(local))
        out.push_back({g, go, canvas});
    }
  }
  for (Transform* child : t.children()) RayWalk(*child, cam, screen, blocks, canvas, out);
}

// World canvases go by the camera's culling mask, with `& 31` keeping the shift within the 32
// bits. Overlay canvases belong to no camera.
bool DrawnBy(const Canvas& c, const Camera& cam) {
  if (c.renderMode == RenderMode::WorldSpace) return (cam.cullingMask & (1u << (c.gameObject()->layer() & 31))) != 0;
  if (c.renderMode == RenderMode::ScreenSpaceCamera) return c.eventCamera() == &cam;
  return false;
}

}  // namespace

namespace {
// A rectangle is synced before its children because they are anchored in its size. A plain
// Transform passes null on, so rectangles directly below it sync without a parent rectangle.
void LayoutNode(Transform& t, const Rect* parentRect) {
  Rect own;
  auto* rt = dynamic_cast<RectTransform*>(&t);
  if (rt) {
    if (parentRect) {
      rt->SyncLayoutIn(*parentRect);
      own = rt->RectIn(parentRect->size());
    } else {
      rt->SyncLayout();
      own = rt->rect();
    }
    // Grids run before the recursion, so what they set on the children is in place when those are
    // synced.
    for (const auto& c : t.gameObject()->components())
      if (auto* grid = dynamic_cast<GridLayoutGroup*>(c.get()); grid && grid->alive() && grid->enabled()) grid->ApplyLayout(own);
  }
  for (Transform* child : t.children())
    if (child->gameObject()->activeSelf()) LayoutNode(*child, rt ? &own : nullptr);
}
}  // namespace

void LayoutTree(Transform& t) { LayoutNode(t, nullptr); }

// Stable like std::stable_sort but with no buffer: the lists are a handful
// of canvases, sorted every frame.
template <class Less>
void StableSortInPlace(std::vector<Canvas*>& list, Less less) {
  // An insertion sort: an item moves left only past items it is strictly less than, so equal ones
  // keep their order. `less` must therefore return false for equals.
  for (std::size_t i = 1; i < list.size(); ++i) {
    Canvas* item = list[i];
    std::size_t j = i;
    for (; j > 0 && less(item, list[j - 1]); --j) list[j] = list[j - 1];
    list[j] = item;
  }
}

// Every root canvas the filter keeps, in creation order.
template <class Keep>
void RootCanvasesWhere(std::vector<Canvas*>& out, Keep keep) {
  // Callers pass in lists that still hold the previous pass's canvases, so this call has to
  // replace the contents, not add to them.
  Canvas::rootCanvases(out);
  std::erase_if(out, [&](Canvas* c) { return !keep(*c); });
}

void CanvasesFor(const Camera& camera, std::vector<Canvas*>& out) {
  RootCanvasesWhere(out, [&](const Canvas& c) { return DrawnBy(c, camera); });
  // Among screen-space canvases of equal sortingOrder the farther plane draws first: distance 100
  // before 50. World canvases of equal order stay in creation order, whatever their distance.
  StableSortInPlace(out, [](const Canvas* a, const Canvas* b) {
    bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
    if (aw != bw) return aw;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return !aw && a->planeDistance > b->planeDistance;
  });
}

void OverlayCanvases(std::vector<Canvas*>& out) {
  RootCanvasesWhere(out, [](const Canvas& c) {
    // DrawnBy never matches a canvas without a camera, so taking it here keeps it from being lost
    // or drawn twice.
    return c.renderMode == RenderMode::ScreenSpaceOverlay || (c.renderMode == RenderMode::ScreenSpaceCamera && !c.eventCamera());
  });
  StableSortInPlace(out, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

std::vector<Canvas*> CanvasesFor(const Camera& camera) {
  std::vector<Canvas*> out;
  CanvasesFor(camera, out);
  return out;
}

std::vector<Canvas*> OverlayCanvases() {
  std::vector<Canvas*> out;
  OverlayCanvases(out);
  return out;
}

void BuildCanvas(Canvas& canvas, const Camera* camera, bool drawsPixels, QuadBatch& batch) {
  Transform& root = *canvas.transform();
  Build b{camera, drawsPixels, PixelsPerWorldUnit(camera, root.position()), &batch};
  // Walk applies the root's local matrix itself, so it is given the parent's world matrix; passing
  // the root's own would apply that transform twice.
  glm::mat4 parent = root.parent() ? root.parent()->localToWorldMatrix() : glm::mat4(1.0f);
  Walk(root, parent, 1.0f, std::nullopt, b);
}

void RaycastAll(const glm::vec2& screen, std::vector<RaycastHit>& hits) {
  // Every tap and release casts; the lists keep their storage between casts.
  static std::vector<Camera*> cameras;
  // These lists are shared by all calls, so a cast must not start inside another one or on a
  // second thread.
  static std::vector<Canvas*> canvases;
  static std::vector<Canvas*> seen;
  hits.clear();
  seen.clear();
  auto cast = [&](Canvas* c) {
    // A world canvas can be drawn by several cameras; without this check its graphics would be
    // reported once for each.
    if (std::find(seen.begin(), seen.end(), c) != seen.end()) return;
    seen.push_back(c);
    RayWalk(*c->transform(), c->eventCamera(), screen, true, c, hits);
  };
  Camera::allCameras(cameras);
  for (Camera* cam : cameras) {
    // A camera that renders to a texture does not draw straight to the screen, so a screen point
    // says nothing about its canvases.
    if (cam->targetTexture) continue;
    CanvasesFor(*cam, canvases);
    for (Canvas* c : canvases) cast(c);
  }
  OverlayCanvases(canvases);
  for (Canvas* c : canvases) cast(c);
  std::reverse(hits.begin(), hits.end());
}

std::vector<RaycastHit> RaycastAll(const glm::vec2& screen) {
  std::vector<RaycastHit> hits;
  RaycastAll(screen, hits);
  return hits;
}

}  // namespace eng::UiLayout
