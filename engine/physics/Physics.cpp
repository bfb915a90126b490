/*
 * Forwards static calls to the physics world of the current engine. PhysicsWorld::Get makes that
 * world on first use, so even a gravity read can bring it into being. No state is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, bool queryTriggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, queryTriggers, &hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, bool queryTriggers) {
  // Takes its arguments in another order, so that distance, mask and triggers can default, and
  // ends in the same world call as above.
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, queryTriggers, &hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      bool queryTriggers) {
  // A null hit asks just whether something was met; the world then skips filling in point, normal
  // and handles.
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, queryTriggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool queryTriggers) {
  return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                              bool queryTriggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, queryTriggers);
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                            std::uint32_t layerMask, bool queryTriggers) {
  PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, queryTriggers, out);
}

// The world answers layers outside 0-31 with an error and leaves its matrix as it was.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld::Get().GetIgnoreLayerCollision(layerA, layerB);
}

glm::vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics::set_gravity(const glm::vec3& gravity) { PhysicsWorld::Get().set_gravity(gravity); }

// Skips the once-a-frame guard of the queries, so transforms changed after the frame's first query
// are pushed into the world too.
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace eng
