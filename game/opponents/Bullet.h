#pragma once

#include "engine/core/Component.h"

namespace eng {
class Collider;
class GameObject;
struct Collision;
}  // namespace eng

namespace qb {

// Whose bullet a "RecycleBullet" notification is about (its first parameter).
enum class BulletType { Player = 0, Enemy = 1 };

// The common part of every bullet in flight, the soldier's and the enemies':
// speed, damage and the straight flight along its forward axis. Lives on the
// bullet template and on each pooled copy; the owning weapon fills it in
// when it hands the bullet out.
class Bullet : public eng::Component {
 public:
  float bulletSpeed = 0;  // units per second
  float bulletExploRange = 0;
  float bulletGravity = 0;
  bool move = false;
  bool needCamera = false;
  float damage = 0;

  void Update() override { BulletUpdate(); }
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider& other) override;

  // One frame of flight: forward by the speed in scaled time while `move`.
  virtual void BulletUpdate();
  // A contact with another object; the base does nothing.
  virtual void BulletCollision(eng::GameObject& other) { (void)other; }
};

}  // namespace qb
