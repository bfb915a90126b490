#pragma once

#include "engine/physics/Collider.h"

#include <vector>

class btTriangleMesh;

namespace eng {

// A static triangle mesh in the object's local space: `vertices` and three
// indices into them per triangle. It never moves with a rigidbody's physics;
// like any static collider it follows its transform.
class MeshCollider final : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
  bool canJoinBody() const override { return false; }

 private:
  friend void RegisterPhysicsComponents();
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
  std::unique_ptr<btTriangleMesh> built_;  // the scaled triangles the shape reads
  bool reported_ = false;                  // bad data is logged once per mesh
};

}  // namespace eng
