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
#include "engine/render/TrailRenderer.h"

namespace qb {

void Rocket::Awake() {
  body = GetComponent<eng::Rigidbody>();
  if (!my_self) my_self = GetComponent<Exploder>();
  if (eng::Rigidbody* rig = body.get()) bodyKinematic_ = rig->isKinematic();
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

void Rocket::Launch(const eng::GameObject* asset) {
  poolAsset_ = const_cast<eng::GameObject*>(asset);
  CancelInvoke();
  stopMove = false;
  if (eng::Rigidbody* rig = body.get()) rig->set_isKinematic(bodyKinematic_);
  if (trail) {
    if (auto* line = trail->GetComponent<eng::TrailRenderer>()) line->Clear();
    trail->SetActive(true);
  }
  if (Exploder* blast = my_self.get()) blast->Rearm();
  Away();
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

void Rocket::RocketDestory() {
  CancelInvoke();
  if (Exploder* blast = my_self.get()) blast->CancelInvoke();
  if (const eng::GameObject* asset = poolAsset_.get(); asset && PoolManager::HasInstance() &&
                                                       PoolManager::Instance()->RecycleEffect(asset, gameObject()))
    return;
  eng::Destroy(gameObject());
}

}  // namespace qb
