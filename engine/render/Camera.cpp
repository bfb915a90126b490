/*
 * Keeps the enabled cameras in draw order and converts points between world, viewport and screen
 * space. Screen conversions are chained through viewport space, and the projection and the
 * conversions all rest on the same clamped pixelRect(), so they agree with each other. Enabling a
 * camera puts it in the shared registry, which main() and the camera lists read. MakePass() then
 * gathers one camera's matrices, rectangle and clear settings into the record a backend draws
 * from.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Registry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {
namespace {
std::uint64_t g_cameraOrder = 0;
}

Camera* Camera::main() {
  for (Camera* c : Registry<Camera>::All())
    if (c->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

bool Camera::DrawsBefore(const Camera* a, const Camera* b) {
  bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
  if (at != bt) return at;
  if (a->depth != b->depth) return a->depth < b->depth;
  return a->order_ < b->order_;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cams;
  allCameras(cams);
  return cams;
}

void Camera::allCameras(std::vector<Camera*>& out) {
  const std::vector<Camera*>& live = Registry<Camera>::All();
  out.assign(live.begin(), live.end());
  // The first-enabled order breaks every tie, so a plain sort is stable here
  // and, unlike stable_sort, needs no buffer.
  std::sort(out.begin(), out.end(), DrawsBefore);
}

int Camera::allCamerasCount() { return static_cast<int>(Registry<Camera>::All().size()); }

void Camera::OnEnable() {
  // Taken at the first enable only, so a camera switched off and on keeps its place among cameras
  // of equal depth. Numbers start at 1, which leaves 0 to mean not yet enabled.
  if (order_ == 0) order_ = ++g_cameraOrder;
  Registry<Camera>::Add(this);
}
void Camera::OnDisable() { Registry<Camera>::Remove(this); }
// Removed here as well, so the registry keeps no pointer to a destroyed camera even if OnDisable
// did not run.
Camera::~Camera() { Registry<Camera>::Remove(this); }

glm::ivec2 Camera::targetSize() const {
  if (targetTexture) return {targetTexture->width(), targetTexture->height()};
  return {Screen::width(), Screen::height()};
}

Rect Camera::pixelRect() const {
  glm::vec2 size = targetSize();
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The edges are clamped, not the size: x = -0.25 with width 0.5 on an 800 pixel target runs from
  // 0 to 0.25, so 200 pixels remain.
  float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return {x0 * size.x, y0 * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rectangle gives 1, which keeps the projection free of a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Only position and rotation enter the pose, so a scale on the object does not distort the view.
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic)
    return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                           farClipPlane);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // A point in the camera's own plane has no projection; keep it finite.
  float w = std::abs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
  glm::vec2 ndc = glm::vec2(clip) / w;
  // z is the camera-space distance, not a clip depth, which is what ViewportToWorldPoint needs to
  // undo this.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
  glm::vec3 local;
  if (orthographic) {
    local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, v.z};
  } else {
    // Half the view's height at distance 1. With 60 degrees t is about 0.577, so the top edge at z
    // = 10 lies about 5.77 units up.
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    local = {ndc.x * v.z * t * aspect(), ndc.y * v.z * t, v.z};
  }
  return transform()->position() + transform()->rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
  glm::vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return {nearPoint, transform()->forward()};
  glm::vec3 dir = nearPoint - transform()->position();
  float len = glm::length(dir);
  // With a near plane of 0 the near point is the camera's own position and has no direction, so
  // forward stands in.
  return {nearPoint, len > 0 ? dir / len : transform()->forward()};
}

CameraPass Camera::MakePass() const {
  CameraPass pass;
  pass.view = worldToCameraMatrix();
  pass.projection = projectionMatrix();
  pass.position = transform()->position();
  // The target and the sky are borrowed as raw pointers, so the pass must not outlive their shared
  // owners.
  pass.target = targetTexture.get();
  pass.pixelRect = pixelRect();
  pass.clear = clearFlags;
  pass.background = backgroundColor;
  pass.sky = RenderSettings::skybox.get();
  return pass;
}

}  // namespace eng
