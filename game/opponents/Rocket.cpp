/*
 * Moves a rocket by its transform, not by physics velocity, until its first valid contact, then
 * hands over to its Exploder. Launch resets a pooled rocket and a rocket made another way starts
 * through Start; both end in Away, which arms the timed removal. stopMove is the shared switch:
 * once set, Update and Hit do nothing until the next Launch.
 */
#include "game/opponents/Rocket.h"

#include "game/core/assets/PoolManager.h"
#include "game/core/events/Tags.h"
#include "game/core/services/AudioMgr.h"
#include "game/opponents/Exploder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace qb {

void Rocket::Awake() {
  body = GetComponent<eng::Rigidbody>();
  if (!my_self) my_self = GetComponent<Exploder>();
  stopMove = false;
}

void Rocket::Start() {
  // A pooled rocket was sent off by Launch already.
  if (!launched_) Away();
}

void Rocket::Away() {
  launched_ = true;
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("rpg_launch");
  Invoke("RocketDestory", 10.0f);
}

void Rocket::Launch(eng::GameObject* poolTemplate, const glm::vec3& position, const glm::quat& rotation) {
  poolTemplate_ = poolTemplate;
  // Drops a removal still pending from the last flight, which would otherwise cut this one short.
  CancelInvoke();
  stopMove = false;
  eng::Transform* t = transform();
  t->set_position(position);
  t->set_rotation(rotation);
  if (eng::Rigidbody* rig = body.get()) {
    // Hit left the body kinematic; it becomes dynamic again before its old velocities are zeroed.
    rig->set_isKinematic(false);
    rig->set_velocity(glm::vec3(0.0f));
    rig->set_angularVelocity(glm::vec3(0.0f));
  }
  if (Exploder* blast = my_self.get()) blast->Rearm();
  if (eng::GameObject* streak = trail.get()) {
    streak->SetActive(true);
    // No streak from where the last flight ended; the smoke starts afresh.
    if (auto* line = streak->GetComponentInChildren<eng::TrailRenderer>()) line->Clear();
    if (auto* smoke = streak->GetComponentInChildren<eng::ParticleSystem>()) {
      smoke->Clear();
      smoke->Play();
    }
  }
  Away();
}

void Rocket::Update() {
  if (stopMove) return;
  eng::Transform* t = transform();
  // At the default speed of 30, the 10 seconds before removal allow about 300 units of flight.
  t->set_position(t->position() + t->forward() * (eng::Time::deltaTime() * moveSpeed));
}

void Rocket::OnCollisionEnter(const eng::Collision& collision) { Hit(collision.gameObject); }

void Rocket::OnTriggerEnter(eng::Collider& other) { Hit(other.gameObject()); }

void Rocket::Hit(const eng::GameObject* other) {
  // Collision and trigger callbacks can both report one impact; stopMove lets only the first set
  // off the blast.
  if (stopMove || !other || other->CompareTag(Tags::player)) return;
  if (body) body->set_isKinematic(true);
  stopMove = true;
  if (trail) trail->SetActive(false);
  if (my_self) my_self->BlowUp(false);
}

void Rocket::RocketDestory() {
  CancelInvoke();
  if (Exploder* blast = my_self.get()) blast->CancelInvoke();
  PoolManager* pools = PoolManager::HasInstance() ? PoolManager::Instance() : nullptr;
  // The rocket is recycled only while its template is alive and still has a pool; otherwise it is
  // destroyed.
  if (eng::GameObject* origin = poolTemplate_.get(); origin && pools && pools->GetPool(origin)) {
    pools->Recycle(origin, gameObject());
    return;
  }
  eng::Destroy(gameObject());
}

}  // namespace qb
