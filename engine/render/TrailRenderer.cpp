#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Registry.h"

#include <algorithm>

namespace eng {

TrailRenderer::~TrailRenderer() { Registry<TrailRenderer>::Remove(this); }
void TrailRenderer::OnEnable() {
  Registry<TrailRenderer>::Add(this);
  ReservePoints();
}
// Room for a trail of its whole lifetime at 60 points a second even in a
// slow-motion shot (the bullet camera slows game time to 0.08: a point is
// added every frame while the trail's lifetime passes slowly), so a pooled
// tracer never grows the list in flight. Made when the trail is first
// switched on (a pool's copies are switched on once when the pool is made),
// not when it is built: a template and a weapon's own unused bullet keep no
// room for points they never draw.
void TrailRenderer::ReservePoints() {
  points_.reserve(static_cast<std::size_t>(std::clamp(time * 60.0f * 13.0f, 16.0f, 1024.0f)) + 1);
}
void TrailRenderer::OnDisable() { Registry<TrailRenderer>::Remove(this); }
void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born > time; }),
                points_.end());
  if (!emitting) return;
  glm::vec3 here = transform()->position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

void TrailRenderer::AppendStrip(QuadBatch& batch, const glm::vec3& cameraPosition) const {
  // The newest end follows the object even between recorded points; it is
  // read in place of a copy of the list, so drawing allocates nothing.
  const Point head{emitting ? transform()->position() : glm::vec3(0.0f), Time::time()};
  const std::size_t count = points_.size() + (emitting ? 1 : 0);
  if (count < 2) return;
  auto pt = [&](std::size_t i) -> const Point& { return i < points_.size() ? points_[i] : head; };
  const double now = Time::time();
  TextureSource source{texture, nullptr};
  auto side = [&](std::size_t i) {
    glm::vec3 along = i + 1 < count ? pt(i + 1).position - pt(i).position : pt(i).position - pt(i - 1).position;
    glm::vec3 s = glm::cross(along, cameraPosition - pt(i).position);
    float len = glm::length(s);
    return len > 1e-6f ? s / len : glm::vec3(0.0f, 1.0f, 0.0f);
  };
  auto ageOf = [&](std::size_t i) { return time > 0 ? std::clamp(static_cast<float>((now - pt(i).born) / time), 0.0f, 1.0f) : 0.0f; };
  for (std::size_t i = 0; i + 1 < count; ++i) {
    float a0 = ageOf(i), a1 = ageOf(i + 1);
    float w0 = (startWidth + (endWidth - startWidth) * a0) * 0.5f, w1 = (startWidth + (endWidth - startWidth) * a1) * 0.5f;
    glm::vec3 s0 = side(i) * w0, s1 = side(i + 1) * w1;
    glm::vec4 c0 = Color::Lerp(startColor, endColor, a0).vec(), c1 = Color::Lerp(startColor, endColor, a1).vec();
    const glm::vec3 p0 = pt(i).position, p1 = pt(i + 1).position;
    QuadVertex v[4] = {{p0 - s0, {0, 1}, c0}, {p0 + s0, {0, 0}, c0}, {p1 + s1, {1, 0}, c1}, {p1 - s1, {1, 1}, c1}};
    batch.AddTriangle(source, v[0], v[1], v[2]);
    batch.AddTriangle(source, v[0], v[2], v[3]);
  }
}

}  // namespace eng
