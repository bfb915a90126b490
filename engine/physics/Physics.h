#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Ray.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace eng {

class Collider;
class Rigidbody;
class Transform;

// The nearest thing a ray met. A miss leaves zero point and normal and null handles.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
  Ref<Collider> collider;
  // The rigidbody's transform when the collider moves with one, else the collider's own.
  Ref<Transform> transform;
  Ref<Rigidbody> rigidbody;
};

// Queries against the current engine's physics world, and its settings.
// Queries see colliders where the last fixed step (or the first query of the
// frame) left them; they hit triggers unless asked not to.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider on `layerMask` within `maxDistance` (infinity allowed)
  // along `direction` from `origin`. `hit` is reset on a miss.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, bool queryTriggers = true);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                      bool queryTriggers = true);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = LayerMask::DefaultRaycastLayers, bool queryTriggers = true);
  // The same along a ray, as a camera makes one through a screen point.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = LayerMask::DefaultRaycastLayers, bool queryTriggers = true) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, queryTriggers);
  }
  // Every collider along the ray, once each, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity,
                                            std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                            bool queryTriggers = true);
  // Every collider on `layerMask` that touches or lies inside the sphere, once
  // each. The pointers are good for the current call.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask = LayerMask::Everything,
                                              bool queryTriggers = true);
  // The same into `out` (cleared first), so a caller that keeps its list
  // (a blast in a fight) allocates nothing once the list has its size.
  static void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                            std::uint32_t layerMask = LayerMask::Everything, bool queryTriggers = true);

  // The layer collision matrix: bodies on two ignoring layers pass through each other.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static glm::vec3 gravity();
  static void set_gravity(const glm::vec3& gravity);

  // Moves every collider to its transform now, for queries right after a move.
  static void SyncTransforms();
};

// Registers the collider kinds and Rigidbody with the component registry,
// under their template names and fields.
void RegisterPhysicsComponents();

}  // namespace eng
