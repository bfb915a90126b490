/*
 * Flies a bullet straight ahead and passes both kinds of physics contact, collision and trigger,
 * to the one BulletCollision hook.
 */
#include "game/opponents/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace qb {

void Bullet::BulletUpdate() {
  if (!move) return;
  eng::Transform* t = transform();
  // At speed 50, a frame of 0.02 s moves it one unit.
  t->set_position(t->position() + t->forward() * (bulletSpeed * eng::Time::deltaTime()));
}

void Bullet::OnCollisionEnter(const eng::Collision& collision) {
  if (collision.gameObject) BulletCollision(*collision.gameObject);
}

void Bullet::OnTriggerEnter(eng::Collider& other) {
  if (eng::GameObject* go = other.gameObject()) BulletCollision(*go);
}

}  // namespace qb
