/*
 * Enters the collider kinds and Rigidbody in the type registry, tying field names to member
 * pointers. Collider goes in first and the shapes name it as their base, so isTrigger and center
 * are stated once.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

// The pointers reach private members, which is why MeshCollider declares this function a friend.
void RegisterPhysicsComponents() {
  // Registering twice would list every field twice.
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
  registry.Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size_);
  registry.Register<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius_);
  registry.Register<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
  // These bind to the members and not to SetMesh, so the indices are checked when BuildShape runs.
  registry.Register<MeshCollider>("MeshCollider")
      .Base<Collider>()
      .Field("vertices", &MeshCollider::vertices_)
      .Field("triangles", &MeshCollider::triangles_);
  // AddBody hands velocity and angularVelocity to a dynamic body as its starting motion, then
  // zeroes both.
  registry.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("freezeRotation", &Rigidbody::freezeRotation_)
      .Field("velocity", &Rigidbody::velocity_)
      .Field("angularVelocity", &Rigidbody::angularVelocity_);
}

}  // namespace eng
