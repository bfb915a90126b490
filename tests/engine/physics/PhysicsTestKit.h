/*
 * Gives the physics tests a running engine, short helpers that build objects with colliders and
 * bodies, and a component that records the contact hooks it receives. A test derives from the
 * fixture, places its objects through the helpers and then runs frames or queries. The collider
 * helpers build on the plain object helper, and the crate and ground helpers build on the box one.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace eng::test {

// Writes every contact hook it hears as "<Hook>:<other object's name>".
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  // Holds the collisions of enter events; exits leave just a line.
  std::vector<Collision> collisions;
  // Optional callbacks, skipped while empty. They run after the event has been logged, so a
  // callback already finds its own line in the log.
  std::function<void(Collider&)> onTriggerEnter;
  std::function<void(const Collision&)> onCollisionEnter;

  void OnTriggerEnter(Collider& other) override {
    lines.push_back("TriggerEnter:" + other.gameObject()->name());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { lines.push_back("TriggerStay:" + other.gameObject()->name()); }
  void OnTriggerExit(Collider& other) override { lines.push_back("TriggerExit:" + other.gameObject()->name()); }
  void OnCollisionEnter(const Collision& c) override {
    lines.push_back("CollisionEnter:" + c.gameObject->name());
    collisions.push_back(c);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit(const Collision& c) override { lines.push_back("CollisionExit:" + c.gameObject->name()); }

  // Compares whole lines, so the hook must be part of the argument, as in "TriggerEnter:Zone".
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
  // The lines with runs of the same line folded into one.
  std::vector<std::string> Folded() const {
    // Just neighbours are folded: A, A, B, A becomes A, B, A, so a later return of the same event
    // stays visible.
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (out.empty() || out.back() != l) out.push_back(l);
    return out;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The engine member is built before this body runs, so the components are registered with the
  // engine already in place.
  explicit PhysicsTest(EngineOptions options = {}) : engine(options) { RegisterPhysicsComponents(); }

  GameObject* Object(const std::string& name, const glm::vec3& position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    go->set_layer(layer);
    return go;
  }
  BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
                   int layer = 0) {
    auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
    box->set_size(size);
    return box;
  }
  SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius = 0.5f, int layer = 0) {
    auto* sphere = Object(name, position, layer)->AddComponent<SphereCollider>();
    sphere->set_radius(radius);
    return sphere;
  }
  // A dynamic box with a rigidbody.
  Rigidbody* Crate(const std::string& name, const glm::vec3& position, float mass = 1.0f) {
    // The collider is there before the body is added, so the body has to pick up one that already
    // exists.
    BoxCollider* box = Box(name, position);
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    body->set_mass(mass);
    return body;
  }
  // A wide static slab whose top is at y = 0.
  BoxCollider* Ground(const std::string& name = "Ground") { return Box(name, {0, -0.5f, 0}, {100, 1, 100}); }

  // GoogleTest makes a new fixture for each test, so each starts with its own engine.
  Engine engine;
};

}  // namespace eng::test
