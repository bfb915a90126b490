/*
 * Holds a body's settings and passes them to its Bullet body, which PhysicsWorld builds while the
 * component is enabled. Some setters change the live body in place, while mass, drag and the
 * kinematic switch ask the world to rebuild it. Without a Bullet body, velocities are kept in and
 * read from the component's own fields. Forces, torques and sleep calls act on dynamic bodies
 * alone and otherwise do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace eng {

using bullet::ToBt;
using bullet::ToGlm;

namespace {
// Bullet reads a mass of 0 as "static"; a dynamic body keeps a little.
constexpr float kLeastMass = 1e-7f;
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world lists bodies by raw pointer, so a body still in one must leave before its memory
  // goes.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::set_mass(float mass) {
  mass = std::max(mass, kLeastMass);
  if (mass == mass_) return;
  mass_ = mass;
  // A kinematic body just stores the new mass; set_isKinematic rebuilds when it turns dynamic.
  if (world_ && !isKinematic_) world_->RebuildBody(*this);
}

void Rigidbody::set_drag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (world_) world_->RebuildBody(*this);
}

void Rigidbody::set_angularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (world_) world_->RebuildBody(*this);
}

void Rigidbody::set_useGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (!body_ || isKinematic_) return;
  body_->setGravity(use ? ToBt(world_->gravity()) : btVector3(0, 0, 0));
  // A sleeping body would otherwise hang still after its gravity changed.
  body_->activate(true);
}

void Rigidbody::set_isKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (world_) world_->RebuildBody(*this);
}

void Rigidbody::set_freezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->setAngularFactor(freeze ? 0.0f : 1.0f);
  // A zero angular factor blocks new spin but leaves the spin it already has, so that is cleared
  // too.
  if (freeze) body_->setAngularVelocity(btVector3(0, 0, 0));
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::set_velocity(const glm::vec3& velocity) {
  if (!body_) {
    velocity_ = velocity;
    return;
  }
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBt(velocity));
  // Setting zero doesn't wake a sleeping body, so repeated stops leave it at rest.
  if (velocity != glm::vec3(0.0f)) body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::set_angularVelocity(const glm::vec3& velocity) {
  if (!body_) {
    angularVelocity_ = velocity;
    return;
  }
  if (isKinematic_ || freezeRotation_) return;
  body_->setAngularVelocity(ToBt(velocity));
  if (velocity != glm::vec3(0.0f)) body_->activate(true);
}

glm::vec3 Rigidbody::position() const {
  return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!dynamic()) return;
  body_->activate(true);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
    // Bullet divides by mass, so multiplying first cancels it: 10 on a mass of 2 is sent as 20 and
    // accelerates by 10.
    case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force)); break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!dynamic() || freezeRotation_) return;
  body_->activate(true);
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration whatever the body's shape.
      const btMatrix3x3& inverseInertia = body_->getInvInertiaTensorWorld();
      // A determinant of 0 means some axis cannot turn and the matrix has no inverse, so no torque
      // is applied.
      if (inverseInertia.determinant() != 0) body_->applyTorque(inverseInertia.inverse() * t);
      break;
    }
  }
}

// Distance and falloff use the real blast point; only the direction uses the lowered one. With the
// centre at (3,0,0), blast at the origin, radius 4, modifier 4 and power 100, the direction is
// (0.6,0.8,0), the falloff 0.25 and the push (15,20,0). A radius of 0 or less means no limit and
// full power.
void Rigidbody::AddExplosionForce(float power, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!dynamic()) return;
  glm::vec3 center = ToGlm(body_->getCenterOfMassPosition());
  float distance = glm::length(center - position);
  if (radius > 0 && distance > radius) return;
  // A centre below the blast makes the push lift the body.
  glm::vec3 away = center - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  float length = glm::length(away);
  // A centre on the lowered point gives no direction, so the push goes straight up instead of
  // dividing by zero.
  glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  body_->activate(true);
  AddForce(direction * (power * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  if (!dynamic()) return;
  // Cleared first, so the body doesn't resume its old motion when woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (dynamic()) body_->activate(true);
}

}  // namespace eng
