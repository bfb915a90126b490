#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ray.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderBackend.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class RenderTexture;

// A view into the world. Cameras draw in depth order (those with a target
// texture first), each drawing the objects whose layer is in its culling
// mask. Conversions work headless too: the screen is Screen's size, or the
// target texture's. Screen points are pixels from the bottom-left with z the
// distance in front of the camera; viewport points run 0..1.
class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  std::uint32_t cullingMask = LayerMask::Everything;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, normalised
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  std::shared_ptr<RenderTexture> targetTexture;

  static constexpr const char* kMainCameraTag = "MainCamera";
  // The enabled camera tagged "MainCamera"; null when there is none.
  static Camera* main();
  // Enabled cameras on active objects, in the order they draw.
  static std::vector<Camera*> allCameras();
  // The same into `out`, which keeps its storage: a frame's draw reuses one list.
  static void allCameras(std::vector<Camera*>& out);
  // Whether `a` draws before `b` (texture cameras first, then by depth, then
  // by when they were first enabled); a strict order over enabled cameras.
  static bool DrawsBefore(const Camera* a, const Camera* b);
  static int allCamerasCount();

  // Size of what the camera draws into (its texture or the screen).
  glm::ivec2 targetSize() const;
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // World to camera space: +Z in front of the camera (left-handed, like the world).
  glm::mat4 worldToCameraMatrix() const;
  // Camera space to GL clip space.
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the point; z of the point is ignored.
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  // The camera's pass for the backend.
  CameraPass MakePass() const;

 private:
  std::uint64_t order_ = 0;  // creation order breaks depth ties
};

}  // namespace eng
