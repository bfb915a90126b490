#pragma once

#include <glm/glm.hpp>

namespace eng {

class Camera;
class RectTransform;

// Conversions between screen pixels and UI rectangles. `camera` is the
// canvas's camera; null for an overlay canvas, whose world units are pixels.
namespace RectTransformUtility {
// The point of the rectangle's plane under the screen point, in the
// rectangle's local space (origin at its pivot). False when the plane is edge-on or behind.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera,
                                        glm::vec2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera,
                                        glm::vec3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera);
glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
}  // namespace RectTransformUtility

}  // namespace eng
