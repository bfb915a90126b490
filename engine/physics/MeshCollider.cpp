#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace eng {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
  // The shape reads the triangles; leave the world before they go.
  OnDisable();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  reported_ = false;
  SettingsChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) {
  auto fail = [&](const std::string& why) {
    if (!reported_) Log::Error("MeshCollider on \"" + gameObject()->name() + "\": " + why);
    reported_ = true;
    return nullptr;
  };
  // Code adds the component first and gives it the mesh after; until then it is just empty.
  if (triangles_.empty()) return nullptr;
  if (triangles_.size() % 3 != 0)
    return fail(std::to_string(triangles_.size()) + " triangle indices, not a multiple of 3");
  for (int index : triangles_)
    if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size())
      return fail("triangle index " + std::to_string(index) + " outside the " + std::to_string(vertices_.size()) +
                  " vertices");
  auto mesh = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i < triangles_.size(); i += 3)
    mesh->addTriangle(bullet::ToBt(vertices_[triangles_[i]] * scale),
                      bullet::ToBt(vertices_[triangles_[i + 1]] * scale),
                      bullet::ToBt(vertices_[triangles_[i + 2]] * scale), true);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  // The old shape (if any) is already out of the world when a new one is built.
  built_ = std::move(mesh);
  return shape;
}

}  // namespace eng
