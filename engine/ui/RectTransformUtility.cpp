/*
 * Converts screen points by building a ray and intersecting it with the rectangle's plane; the
 * containment test rests on the local-space conversion and that on the world-space one, so a miss
 * travels up as false with the output unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screen, const Camera* camera,
                                        glm::vec3& world) {
  // Without a camera, screen pixels are world x and y, so the ray runs straight along +z from z =
  // -1000.
  Ray ray = camera ? camera->ScreenPointToRay({screen, 0.0f}) : Ray{{screen, -1000.0f}, {0.0f, 0.0f, 1.0f}};
  const glm::vec3 normal = rect.rotation() * glm::vec3(0, 0, 1);
  const glm::vec3 origin = rect.position();
  float denom = glm::dot(ray.direction, normal);
  if (std::abs(denom) < 1e-6f) return false;
  float t = glm::dot(origin - ray.origin, normal) / denom;
  // Only a perspective camera rejects a hit behind the ray's start; for an overlay a plane at z =
  // -1500 still counts, with t = -500.
  if (t < 0 && camera && !camera->orthographic) return false;
  world = ray.GetPoint(t);
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screen, const Camera* camera,
                                        glm::vec2& local) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  local = glm::vec2(rect.InverseTransformPoint(world));
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screen, const Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  Rect r = rect.rect();
  // Points exactly on an edge count as inside.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
  if (!camera) return glm::vec2(world);
  return glm::vec2(camera->WorldToScreenPoint(world));
}

}  // namespace eng::RectTransformUtility
