/*
 * Finds a canvas's camera, pixel size and scale, and from these sizes and places its root
 * rectangle. ForceUpdateCanvases does so for each registered root canvas and then lays out its
 * tree, in that order because the layout works inside the root's size. World-space canvases keep
 * the transform they were given.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Registry.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng {

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Only enabled canvases above count, so a canvas under a disabled one is a root itself.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

Camera* Canvas::eventCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
  if (!cameraTag.empty()) {
    // The first tagged camera in draw order, found without sorting a copy:
    // this runs for every canvas every frame.
    Camera* first = nullptr;
    for (Camera* c : Registry<Camera>::All())
      if (c->CompareTag(cameraTag) && (!first || Camera::DrawsBefore(c, first))) first = c;
    if (first) return first;
  }
  if (renderMode == RenderMode::WorldSpace) return Camera::main();
  // A camera-space canvas that finds no camera gets null, and is then sized and placed as an
  // overlay.
  return nullptr;
}

glm::vec2 Canvas::pixelSize() const {
  if (renderMode == RenderMode::ScreenSpaceCamera)
    if (Camera* cam = eventCamera()) {
      Rect r = cam->pixelRect();
      return {r.width, r.height};
    }
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) return constantScaleFactor;
  glm::vec2 size = pixelSize();
  if (size.x <= 0 || size.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // The blend is done on logarithms so that doubling and halving cancel out: at 2560 × 360 against
  // 1280 × 720 the logs are 1 and -1, and a match of 0.5 gives 0, a scale of 1.
  float logW = std::log2(size.x / referenceResolution.x);
  float logH = std::log2(size.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

void Canvas::UpdateRootTransform() {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode == RenderMode::WorldSpace) return;
  const float s = scaleFactor();
  const glm::vec2 px = pixelSize();
  rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
  rt->pivot = glm::vec2(0.5f);
  // The size is in UI units and the local scale below brings it back to pixels: 1920 pixels at
  // scale 1.5 make 1280 units.
  rt->set_sizeDelta(px / s);
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
  if (!cam) {
    rt->set_position({px.x * 0.5f, px.y * 0.5f, 0.0f});
    rt->set_rotation(glm::quat(1, 0, 0, 0));
    rt->set_localScale({s, s, 1.0f});
    return;
  }
  const Transform* ct = cam->transform();
  // World height seen by the camera, at planeDistance for a perspective one, divided by pixel
  // height. An orthographic size of 5 over 720 pixels gives 10 / 720, about 0.014 units per pixel.
  float unitsPerPixel = cam->orthographic ? 2.0f * cam->orthographicSize / std::max(px.y, 1.0f)
                                          : 2.0f * planeDistance * std::tan(glm::radians(cam->fieldOfView) * 0.5f) / std::max(px.y, 1.0f);
  rt->set_position(ct->position() + ct->forward() * planeDistance);
  rt->set_rotation(ct->rotation());
  float k = s * unitsPerPixel;
  rt->set_localScale({k, k, k});
}

std::vector<Canvas*> Canvas::rootCanvases() {
  std::vector<Canvas*> out;
  rootCanvases(out);
  return out;
}

void Canvas::rootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Registry<Canvas>::All())
    if (c->isRootCanvas()) out.push_back(c);
}

void Canvas::ForceUpdateCanvases() {
  // Runs every frame, so the list keeps its storage. A layout that asks for
  // another layout (a canvas enabled mid-way) gets a list of its own.
  static std::vector<Canvas*> roots;
  static bool busy = false;
  std::vector<Canvas*> nested;
  std::vector<Canvas*>& list = busy ? nested : roots;
  // Only the outermost call clears the flag. If a nested call did, the next nested one would
  // refill `roots` while the outer loop is still walking it.
  bool outer = !busy;
  busy = true;
  rootCanvases(list);
  for (Canvas* c : list) {
    c->UpdateRootTransform();
    UiLayout::LayoutTree(*c->transform());
  }
  if (outer) busy = false;
}

void Canvas::OnEnable() {
  Registry<Canvas>::Add(this);
  if (isRootCanvas()) UpdateRootTransform();
}
void Canvas::OnDisable() { Registry<Canvas>::Remove(this); }
Canvas::~Canvas() { Registry<Canvas>::Remove(this); }

}  // namespace eng
