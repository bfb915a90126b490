#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderBackend.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace eng {

// A ribbon left behind a moving object (bullet tracers): points older than
// `time` seconds of game time drop off; drawn as a strip facing the camera,
// narrowing from startWidth at the object to endWidth at the tail.
class TrailRenderer : public Component {
 public:
  float time = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  std::shared_ptr<Texture2D> texture;

  // Forgets every point (a pooled bullet reused elsewhere must not draw a streak).
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  glm::vec3 GetPosition(int index) const { return points_[index].position; }

  void AppendStrip(QuadBatch& batch, const glm::vec3& cameraPosition) const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  ~TrailRenderer() override;

 private:
  void ReservePoints();

  struct Point {
    glm::vec3 position;
    double born;
  };
  std::vector<Point> points_;
};

}  // namespace eng
