#include "game/opponents/Rocket.h"

#include "game/core/events/Tags.h"
#include "game/core/services/AudioMgr.h"
#include "game/opponents/Exploder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace qb {

void Rocket::Awake() {
  body = GetComponent<eng::Rigidbody>();
  if (!my_self) my_self = GetComponent<Exploder>();
  stopMove = false;
}

void Rocket::Start() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("rpg_launch");
  Invoke("RocketDestory", 10.0f);
}

void Rocket::Update() {
  if (stopMove) return;
  eng::Transform* t = transform();
  t->set_position(t->position() + t->forward() * (eng::Time::deltaTime() * moveSpeed));
}

void Rocket::OnCollisionEnter(const eng::Collision& collision) { Hit(collision.gameObject); }

void Rocket::OnTriggerEnter(eng::Collider& other) { Hit(other.gameObject()); }

void Rocket::Hit(const eng::GameObject* other) {
  if (stopMove || !other || other->CompareTag(Tags::player)) return;
  if (body) body->set_isKinematic(true);
  stopMove = true;
  if (trail) trail->SetActive(false);
  if (my_self) my_self->BlowUp(false);
}

void Rocket::RocketDestory() { eng::Destroy(gameObject()); }

}  // namespace qb
