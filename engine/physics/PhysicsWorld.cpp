/*
 * Runs a Bullet world beside the engine's transforms. A fixed step pushes changed transforms into
 * Bullet, rebuilds what changed scale, layer or parent, steps once, writes moved bodies back and
 * then tells components about contacts. Bullet's tick callback gathers the contacts by comparing
 * the pairs touching now with those of the step before; handlers run after the write-back, when
 * the world may be changed again. A collider is either a Bullet object of its own (static ones and
 * triggers) or a child of its rigidbody's compound (solid ones). Queries sync transforms on the
 * first call of a frame and then read the same world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace eng {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Bullet's default of 0.8 units per second would freeze slow rolls; this is
// about where a body looks at rest.
constexpr float kLinearSleepSpeed = 0.1f;
// In radians per second. Bullet lets a body sleep after both its speeds have stayed under their
// limits for a while.
constexpr float kAngularSleepSpeed = 0.1f;

// The layer an object's Bullet filter uses; we keep the object's own number
// to notice when it changes.
int FilterLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

int LayerOf(const GameObject& object) {
  int layer = object.layer();
  if (layer != FilterLayer(layer))
    Log::Warning("Physics: \"" + object.name() + "\" is on layer " + std::to_string(layer) +
                 ", outside 0-31; it collides as Default");
  // The raw number goes back, not the filtered one. An object on layer 40 filters as 0 but is
  // remembered as 40; remembering 0 would look like a change at the next sync, with a rebuild and
  // a warning each time.
  return layer;
}

// Layer 3 gives 1 << 3 = 8, and layer 40 falls back to layer 0 and gives 1. The shift is unsigned
// so that layer 31 stays well defined.
int GroupOf(int layer) { return static_cast<int>(1u << FilterLayer(layer)); }

// Bullet damps by (1 - d)^dt; this keeps a drag of k losing about k of the
// speed per second for small k, as a player expects of "drag".
float DampingFor(float drag) {
  // Written this way round, the test turns away NaN as well as zero and negative drag.
  if (!(drag > 0)) return 0;
  // A drag of 0.1 gives 1 - e^-0.1, about 0.095, so a second takes a little under a tenth of the
  // speed; a drag of 1 gives about 0.63.
  return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

// Scale, layer or place in the hierarchy changed since the collider was built.
bool NeedsRebuild(Collider& collider, const glm::vec3& builtScale, int builtLayer, const Transform* builtParent,
                  const Transform* builtRoot) {
  // Parent and root count because FindBodyFor walks up from the collider: a new place in the
  // hierarchy may put it under another body, or under none. Scale counts because it is baked into
  // the shape.
  Transform* t = collider.transform();
  return t->lossyScale() != builtScale || collider.gameObject()->layer() != builtLayer || t->parent() != builtParent ||
         t->root() != builtRoot;
}

// A root has depth 0. WriteBack sorts by this to set parents before their children.
int Depth(const Transform* t) {
  int depth = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Where a collider's shape sits in the world: the transform moved by the
// scaled centre.
void ColliderPose(const Collider& collider, const glm::vec3& scale, glm::vec3& position, glm::quat& rotation) {
  // With centre (0, 1, 0), scale (2, 2, 2) and no rotation, the shape sits 2 units above the
  // transform. Callers pass the scale the shape was built with, so that place and size agree.
  const Transform* t = collider.transform();
  rotation = t->rotation();
  position = t->position() + rotation * (collider.center() * scale);
}

// A layer outside 0-31 is in no mask here, not even one with all bits set.
bool InMask(const Collider& collider, std::uint32_t mask) {
  int layer = collider.gameObject()->layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Queries pass on the layer mask alone: bodies' own masks are for the
// collision matrix, not for rays and overlaps.
bool QueryWants(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
  if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
  // InsertObject takes contact response away from triggers, so its absence is what marks them. A
  // rigidbody's compound holds solid parts and keeps it.
  if (!triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object->hasContactResponse()) return false;
  }
  return true;
}

// AddBody leaves the owner's collider null, while InsertObject fills it in, so a null collider
// means the object is a whole body.
bool IsCompoundPart(const btCollisionObject* object) {
  const auto* owner = static_cast<const PhysicsOwner*>(object->getUserPointer());
  return owner && !owner->collider;
}

// The collider a ray result reached, if the query's mask wants it (parts of a
// rigidbody's compound are filtered by their own layer here).
Collider* WantedHit(const btCollisionWorld::LocalRayResult& result, std::uint32_t mask) {
  // For a compound, Bullet puts the child's index in m_triangleIndex. For a static mesh the same
  // field is a triangle number, which does no harm because ColliderOf looks at the owner's
  // collider first. Meshes cannot join a body, so the two meanings do not meet in one compound.
  int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* found = PhysicsWorld::ColliderOf(result.m_collisionObject, part);
  if (!found) return nullptr;
  if (IsCompoundPart(result.m_collisionObject) && !InMask(*found, mask)) return nullptr;
  return found;
}

// A normal is a direction, so it is turned by the object's basis and not moved by its origin.
btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  return normalInWorldSpace ? result.m_hitNormalLocal
                            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
}

// Keeps the nearest wanted hit. Bullet drops whatever lies beyond m_closestHitFraction, so
// lowering it with each accepted hit means the last one accepted is the nearest.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
  ClosestRay(std::uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryWants(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* found = WantedHit(result, mask);
    // A refused hit leaves the fraction alone, so the ray passes through it and can still reach
    // what lies behind.
    if (!found) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider = found;
    normal = WorldNormal(result, normalInWorldSpace);
    return m_closestHitFraction;
  }
  std::uint32_t mask;
  bool triggers;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
};

// Gathers one hit per collider. The closest fraction is never lowered, so Bullet goes on testing
// along the full length; the hits come in no useful order and RaycastAll sorts them.
struct AllRay final : btCollisionWorld::RayResultCallback {
  struct Hit {
    Collider* collider;
    btScalar fraction;
    btVector3 normal;
  };
  AllRay(std::uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryWants(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* found = WantedHit(result, mask);
    if (!found) return m_closestHitFraction;
    m_collisionObject = result.m_collisionObject;
    btVector3 n = WorldNormal(result, normalInWorldSpace);
    // A mesh reports every triangle it crosses; keep the nearest per collider.
    for (Hit& h : hits) {
      if (h.collider != found) continue;
      // A mesh met at 0.6 and then at 0.2 ends with 0.2 and that triangle's normal.
      if (result.m_hitFraction < h.fraction) h = {found, result.m_hitFraction, n};
      return m_closestHitFraction;
    }
    hits.push_back({found, result.m_hitFraction, n});
    return m_closestHitFraction;
  }
  std::uint32_t mask;
  bool triggers;
  std::vector<Hit> hits;
};

// Collects the colliders touching a probe object straight into the caller's list, which must be
// empty beforehand because it also serves to spot duplicates.
struct SphereOverlap final : btCollisionWorld::ContactResultCallback {
  SphereOverlap(const btCollisionObject* probe, std::uint32_t mask, bool triggers, std::vector<Collider*>& out)
      : probe(probe), mask(mask), triggers(triggers), colliders(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryWants(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Bullet reports points while the shapes are still slightly apart; a positive distance is not
    // yet a touch.
    if (point.getDistance() > 0) return 0;
    // Bullet may hand over the probe as either side, so the other object and its part index must
    // be picked together.
    bool probeFirst = wrap0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    Collider* found = PhysicsWorld::ColliderOf(other, probeFirst ? index1 : index0);
    if (!found) return 0;
    if (IsCompoundPart(other) && !InMask(*found, mask)) return 0;
    // One collider can give several points, and may be listed once.
    if (std::find(colliders.begin(), colliders.end(), found) == colliders.end()) colliders.push_back(found);
    return 0;
  }
  const btCollisionObject* probe;
  std::uint32_t mask;
  bool triggers;
  std::vector<Collider*>& colliders;
};

}  // namespace

PhysicsWorld::PhysicsWorld() {
  // The world keeps plain pointers to the configuration, dispatcher, broadphase and solver, so all
  // of them must live as long as it does.
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Room for every falling body of a busy fight (enemies' limbs, shells,
  // grenades) moving in one step.
  moved_.reserve(512);
  rebuild_.reserve(256);
  bodies_.reserve(512);
  rebuildBodies_.reserve(64);
  world_->setGravity(ToBt(gravity_));
  // The false asks for the callback after the tick, when the contacts of this step are known.
  // OnTick gets back to this object through the user pointer given here.
  world_->setInternalTickCallback(&PhysicsWorld::OnTick, this, false);
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // Static objects only move when we move them, and then we refresh their bounds ourselves.
  world_->setForceUpdateAllAabbs(false);
  // Bullet needs a shape on each body; this one serves bodies with no solid part, whose compound
  // is missing.
  emptyShape_ = std::make_unique<btEmptyShape>();
  // All bits set: at the start every layer collides with every other.
  matrix_.fill(0xffffffffu);
  // Room for a busy fight's touching pairs and their events from the start,
  // so a step that reaches a new count of contacts does not grow a list.
  constexpr std::size_t kPairs = 256;
  for (auto* list : {&touching_, &touchingNow_}) list->reserve(kPairs);
  freshContacts_.reserve(kPairs);
  for (auto* list : {&events_, &dispatching_}) list->reserve(kPairs);
  for (auto* list : {&eventContacts_, &dispatchingContacts_}) list->reserve(kPairs);
  collisionContacts_.reserve(16);
  engine_ = &Engine::Current();
  // The hook captures this, so the destructor has to take it out again. Inside a fixed step the
  // step length is deltaTime; run at another moment it falls back to fixedDeltaTime.
  hookId_ = engine_->AddHook(FramePhase::FixedStep,
                             [this] { Step(Time::inFixedStep() ? Time::deltaTime() : Time::fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  // The engine may be gone already or another may be current; engine_ is then compared at most and
  // not followed.
  if (Engine::HasCurrent() && &Engine::Current() == engine_) engine_->RemoveHook(hookId_);
  // Components that outlive the world (they should not) forget it cleanly.
  for (Rigidbody* body : bodies_) {
    // Bullet's world holds a plain pointer, so the body leaves it before being freed. Solids have
    // no object of their own and are let go here with their body; its triggers are in objects_ and
    // follow in the loop below.
    world_->removeRigidBody(body->body_.get());
    for (Collider* c : body->solids_) {
      c->world_ = nullptr;
      c->attached_ = nullptr;
      c->shape_.reset();
    }
    body->solids_.clear();
    body->triggers_.clear();
    body->body_.reset();
    body->compound_.reset();
    body->world_ = nullptr;
  }
  for (Collider* c : objects_) {
    world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
    c->shape_.reset();
    c->world_ = nullptr;
    c->attached_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Get() {
  Engine& engine = Engine::Current();
  if (auto* world = engine.GetService<PhysicsWorld>()) return *world;
  return *engine.AddService(std::make_unique<PhysicsWorld>());
}

// Unlike Get, this makes nothing: it gives null when no engine is current or the engine has no
// physics world yet.
PhysicsWorld* PhysicsWorld::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetService<PhysicsWorld>() : nullptr;
}

std::size_t PhysicsWorld::colliderCount() const {
  // objects_ holds static colliders and triggers, solids_ the parts of bodies, and no collider is
  // in both. A floor and a body with two solids and one trigger count 2 + 2 = 4.
  std::size_t n = objects_.size();
  for (const Rigidbody* body : bodies_) n += body->solids_.size();
  return n;
}

// Turns a Bullet object and a part index into a collider. Null for an object with no owner, such
// as the probe of OverlapSphere.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int part) {
  const auto* owner = static_cast<const PhysicsOwner*>(object->getUserPointer());
  if (!owner) return nullptr;
  if (owner->collider) return owner->collider;
  if (!owner->rigidbody) return nullptr;
  const auto& parts = owner->rigidbody->solids_;
  if (part >= 0 && static_cast<std::size_t>(part) < parts.size()) return parts[part];
  // Without a usable index a body with a single part is still clear; with more parts there is no
  // telling which was met.
  return parts.size() == 1 ? parts.front() : nullptr;
}

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  // Both sides must accept each other. A body with no solid part has group 0 and mask 0 and so
  // fails against everything.
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
  if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
  const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const auto* owner0 = static_cast<const PhysicsOwner*>(object0->getUserPointer());
  const auto* owner1 = static_cast<const PhysicsOwner*>(object1->getUserPointer());
  if (!owner0 || !owner1) return true;
  const Rigidbody* body0 = owner0->rigidbody;
  const Rigidbody* body1 = owner1->rigidbody;
  // Nothing to report between static colliders, or between the parts of one body.
  if (!body0 && !body1) return false;
  // Keeps a trigger that rides on a body from meeting that body's own solids.
  if (body0 == body1) return false;
  // Two solids need a dynamic body on one side, since nothing could be pushed apart otherwise.
  // With a trigger involved a kinematic body is enough. Bullet asks this when a pair forms and
  // then caches the pair, so a change of isKinematic_ takes effect by adding the body again, as
  // RebuildBody does.
  if (object0->hasContactResponse() && object1->hasContactResponse()) {
    bool dynamic0 = body0 && !body0->isKinematic_;
    bool dynamic1 = body1 && !body1->isKinematic_;
    if (!dynamic0 && !dynamic1) return false;
  }
  return true;
}

// ---- the collision matrix and settings ----

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error("Physics.IgnoreLayerCollision: layers must be 0-31, not " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  // Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5. Both rows are written
  // together, so the matrix stays symmetric and comparing one row tells whether anything changed.
  // An unchanged matrix skips the costly refiltering.
  std::uint32_t before = matrix_[layerA];
  if (ignore) {
    matrix_[layerA] &= ~(1u << layerB);
    matrix_[layerB] &= ~(1u << layerA);
  } else {
    matrix_[layerA] |= 1u << layerB;
    matrix_[layerB] |= 1u << layerA;
  }
  if (matrix_[layerA] != before) ReapplyFilters();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // A layer outside the matrix counts as not ignored.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return (matrix_[layerA] & (1u << layerB)) == 0;
}

std::uint32_t PhysicsWorld::CollisionMask(int layer) const { return layer >= 0 && layer < 32 ? matrix_[layer] : 0; }

void PhysicsWorld::set_gravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's own setting does not reach them and each
  // is told here. Dynamic ones are woken, or a sleeping body would hang where it is under the new
  // gravity.
  for (Rigidbody* body : bodies_) {
    body->body_->setGravity(body->useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    if (body->dynamic()) body->body_->activate(true);
  }
}

void PhysicsWorld::ReapplyFilters() {
  // Bullet takes group and mask when an object is added, and cached pairs have passed the old
  // ones, so everything leaves the world and enters again. Bodies do that within RebuildBody.
  std::vector<Collider*> objects = objects_;
  for (Collider* c : objects) {
    btCollisionObject* object = c->object_.get();
    world_->removeCollisionObject(object);
    world_->addCollisionObject(object, GroupOf(c->builtLayer_), static_cast<int>(matrix_[FilterLayer(c->builtLayer_)]));
  }
  std::vector<Rigidbody*> bodies = bodies_;
  for (Rigidbody* body : bodies) RebuildBody(*body);
}

// ---- colliders ----

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
  // Starts at the collider's own object and walks up, so the nearest body wins. Bodies not in this
  // world are passed over; AddBody and RemoveBody rely on this by setting world_ before they look
  // for riders' bodies.
  for (Transform* t = collider.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->alive() && body->world_ == this) return body;
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world_) return;
  // A collider that cannot join a body, such as a mesh, becomes static even below a rigidbody.
  AttachTo(collider, collider.canJoinBody() ? FindBodyFor(collider) : nullptr);
}

void PhysicsWorld::AttachTo(Collider& collider, Rigidbody* body) {
  // What the collider is built from is noted for NeedsRebuild. Callers must have taken the
  // collider out of the world first, because its old shape may be replaced below while a compound
  // or object would still point at it.
  collider.builtParent_ = collider.transform()->parent();
  collider.builtRoot_ = collider.transform()->root();
  const glm::vec3 scale = collider.transform()->lossyScale();
  // A shape kept from before serves again while its settings and scale hold.
  if (!collider.shape_ || collider.shapeStale_ || scale != collider.builtScale_)
    collider.shape_ = collider.BuildShape(scale);
  collider.shapeStale_ = false;
  collider.builtScale_ = scale;
  collider.builtLayer_ = LayerOf(*collider.gameObject());
  // Without a shape the collider stays out: world_ remains null, which is how callers see that it
  // did not get in, and a later attempt builds again.
  if (!collider.shape_) return;
  collider.world_ = this;
  collider.attached_ = body;
  // A solid becomes a child of the body's compound. A trigger keeps an object of its own even on a
  // body, because contact response is a flag of the whole object and cannot differ between
  // children.
  if (body && !collider.isTrigger_) {
    body->solids_.push_back(&collider);
    KeepRoomToSwitch(*body);
    RebuildBody(*body);
    return;
  }
  if (body) {
    body->triggers_.push_back(&collider);
    KeepRoomToSwitch(*body);
    // The compound this trigger joins if it turns solid is made now.
    if (!body->compound_ && !body->spareCompound_)
      body->spareCompound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(body->triggers_.capacity()));
  }
  InsertObject(collider);
}

// A body's colliders may switch between trigger and solid later (a limb
// that turns from a bullet catcher into a falling body when its owner dies):
// either list has room for all of them, so the switch finds its place made.
void PhysicsWorld::KeepRoomToSwitch(Rigidbody& body) {
  // With 3 solids and 1 trigger both lists get room for 4.
  const std::size_t all = body.solids_.size() + body.triggers_.size();
  body.solids_.reserve(all);
  body.triggers_.reserve(all);
}

// Keeps a body's compound for later, emptied so it points at no shape that
// may go away meanwhile.
static void Park(std::unique_ptr<btCompoundShape>& compound, std::unique_ptr<btCompoundShape>& spare) {
  if (!compound) return;
  // Bullet fills the hole with the last child, so removing from the end moves no other child.
  for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) compound->removeChildShapeByIndex(i);
  spare = std::move(compound);
}

static void EraseFrom(std::vector<Collider*>& list, Collider* c) {
  // The rest keep their order, but the childIndex_ of later solids is out of date until
  // RebuildBody numbers them again.
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (!collider.world_) return;
  QB_CHECK(collider.world_ == this, "collider \"" + collider.name() + "\" belongs to another physics world");
  Detach(collider);
  // Contacts of a collider that left end without an exit call.
  ForgetPairs(collider);
}

// Takes the collider out of Bullet but leaves its touching pairs, so one that is rebuilt while in
// contact does not hear an exit and a second enter. Callers that mean it to leave for good call
// ForgetPairs as well.
void PhysicsWorld::Detach(Collider& collider) {
  Rigidbody* body = collider.attached_;
  if (collider.object_) EraseObject(collider);
  if (body) {
    // Has to be asked before the lists are changed. A leaving trigger does not alter the compound,
    // so just a solid costs a rebuild, which also drops the compound's pointer to the shape while
    // the shape still exists.
    bool solid = std::find(body->solids_.begin(), body->solids_.end(), &collider) != body->solids_.end();
    EraseFrom(body->solids_, &collider);
    EraseFrom(body->triggers_, &collider);
    if (solid) RebuildBody(*body);
  }
  collider.attached_ = nullptr;
  collider.childIndex_ = -1;
  collider.world_ = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  if (collider.world_ == this) Detach(collider);
  // The body is looked up afresh, since a changed parent is one of the reasons to be here.
  if (collider.isActiveAndEnabled()) AttachTo(collider, collider.canJoinBody() ? FindBodyFor(collider) : nullptr);
  // A collider that no longer builds a shape leaves for good, as if disabled.
  if (!collider.world_) ForgetPairs(collider);
}

void PhysicsWorld::InsertObject(Collider& collider) {
  std::unique_ptr<btCollisionObject> object = std::move(collider.spareObject_);
  if (object) {
    // The spare is destroyed and constructed again in its own storage: no allocation, and no state
    // left from its last time in the world.
    object->~btCollisionObject();
    new (object.get()) btCollisionObject();
  } else {
    object = std::make_unique<btCollisionObject>();
  }
  object->setCollisionShape(collider.shape_.get());
  // attached_ must be set before this call, as the owner record copies it. Bullet keeps a pointer
  // to the record, which lives in the collider.
  collider.owner_ = {&collider, collider.attached_};
  object->setUserPointer(&collider.owner_);
  // Even a trigger on a moving body is static to Bullet; PlaceObject moves it after its transform.
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Triggers riding on a body look for contacts every step; static colliders
  // wait for moving bodies to find them.
  object->forceActivationState(collider.attached_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // Here the synced pose is in world space; for a solid inside a compound the same fields hold the
  // pose relative to the body.
  ColliderPose(collider, collider.builtScale_, collider.syncedPosition_, collider.syncedRotation_);
  object->setWorldTransform(ToBt(collider.syncedPosition_, collider.syncedRotation_));
  world_->addCollisionObject(object.get(), GroupOf(collider.builtLayer_),
                             static_cast<int>(matrix_[FilterLayer(collider.builtLayer_)]));
  collider.object_ = std::move(object);
  // The slot lets EraseObject find the entry without a search.
  collider.slot_ = objects_.size();
  objects_.push_back(&collider);
}

void PhysicsWorld::EraseObject(Collider& collider) {
  world_->removeCollisionObject(collider.object_.get());
  collider.spareObject_ = std::move(collider.object_);
  std::size_t slot = collider.slot_;
  // The last entry fills the hole and learns its new slot: erasing slot 1 of 5 moves the one from
  // slot 4 to slot 1. The order of objects_ is therefore not kept.
  if (slot < objects_.size() && objects_[slot] == &collider) {
    objects_[slot] = objects_.back();
    objects_[slot]->slot_ = slot;
    objects_.pop_back();
  }
}

void PhysicsWorld::PlaceObject(Collider& collider, bool force) {
  glm::vec3 position;
  glm::quat rotation;
  ColliderPose(collider, collider.builtScale_, position, rotation);
  // An exact comparison is enough, because the stored pose came from the same computation; an
  // unmoved collider gives the same bits.
  if (!force && position == collider.syncedPosition_ && rotation == collider.syncedRotation_) return;
  collider.syncedPosition_ = position;
  collider.syncedRotation_ = rotation;
  collider.object_->setWorldTransform(ToBt(position, rotation));
  // Bullet does not refresh the bounds of resting objects here, so without this the broadphase
  // would go on finding the collider at its old place.
  world_->updateSingleAabb(collider.object_.get());
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.world_) return;
  // Set before the riders are sought, because FindBodyFor accepts just bodies of this world.
  body.world_ = this;
  // No motion state: SyncTransforms and WriteBack carry poses by hand. Inertia is zero for now and
  // RebuildBody sets the real value.
  btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, emptyShape_.get(), btVector3(0, 0, 0));
  if (body.spareBody_) {
    body.body_ = std::move(body.spareBody_);
    body.body_->~btRigidBody();
    new (body.body_.get()) btRigidBody(info);
  } else {
    body.body_ = std::make_unique<btRigidBody>(info);
  }
  body.owner_ = {nullptr, &body};
  body.body_->setUserPointer(&body.owner_);
  body.body_->setSleepingThresholds(kLinearSleepSpeed, kAngularSleepSpeed);
  // Keeps Bullet from giving the body the world's gravity when it is added, which would undo a
  // useGravity_ of false.
  body.body_->setFlags(body.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.slot_ = bodies_.size();
  bodies_.push_back(&body);

  // Colliders already in the world below this body now ride on it.
  body.gameObject()->GetComponentsInChildren<Collider>(below_);
  std::vector<Collider*>& riders = riders_;
  riders.clear();
  // A collider below a deeper rigidbody finds that one first and stays with it.
  for (Collider* c : below_)
    if (c->world_ == this && c->canJoinBody() && FindBodyFor(*c) == &body) riders.push_back(c);
  for (Collider* c : riders) {
    Rigidbody* old = c->attached_;
    // Riders that were static or triggers had an object of their own. Solids go into the compound
    // instead, and triggers get a new object below, whose owner record names this body.
    if (c->object_) EraseObject(*c);
    if (old) {
      EraseFrom(old->solids_, c);
      EraseFrom(old->triggers_, c);
    }
    c->attached_ = &body;
    if (c->isTrigger_)
      body.triggers_.push_back(c);
    else
      body.solids_.push_back(c);
    if (old && old != &body) RebuildBody(*old);
  }
  KeepRoomToSwitch(body);
  if (!body.triggers_.empty() && !body.spareCompound_)
    body.spareCompound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(body.triggers_.capacity()));
  for (Collider* c : body.triggers_) InsertObject(*c);
  RebuildBody(body);
  // Comes after RebuildBody, which puts back the velocities it read from the new Bullet body and
  // would overwrite these.
  if (body.dynamic()) {
    body.body_->setLinearVelocity(ToBt(body.velocity_));
    body.body_->setAngularVelocity(body.freezeRotation_ ? btVector3(0, 0, 0) : ToBt(body.angularVelocity_));
  }
  // Cleared so that the starting motion is handed over once.
  body.velocity_ = glm::vec3(0.0f);
  body.angularVelocity_ = glm::vec3(0.0f);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (!body.world_) return;
  QB_CHECK(body.world_ == this, "rigidbody \"" + body.name() + "\" belongs to another physics world");
  world_->removeRigidBody(body.body_.get());
  std::vector<Collider*>& riders = riders_;
  // A copy of the riders is taken first, as both lists are emptied before the riders find a new
  // place.
  riders.assign(body.solids_.begin(), body.solids_.end());
  riders.insert(riders.end(), body.triggers_.begin(), body.triggers_.end());
  // Just the triggers have objects in the world; the solids went out with the body.
  for (Collider* c : body.triggers_) EraseObject(*c);
  body.solids_.clear();
  body.triggers_.clear();
  body.spareBody_ = std::move(body.body_);
  Park(body.compound_, body.spareCompound_);
  std::size_t slot = body.slot_;
  if (slot < bodies_.size() && bodies_[slot] == &body) {
    bodies_[slot] = bodies_.back();
    bodies_[slot]->slot_ = slot;
    bodies_.pop_back();
  }
  // Must be null before the riders look for a body, or FindBodyFor would give them this one again.
  body.world_ = nullptr;
  // Its colliders stay in the world: on a body further up, or static.
  for (Collider* c : riders) {
    c->attached_ = nullptr;
    c->childIndex_ = -1;
    c->world_ = nullptr;
    // canJoinBody need not be asked, since each of these had already joined a body. One that is
    // disabled or gets no shape stays out and loses its pairs.
    if (c->isActiveAndEnabled()) AttachTo(*c, FindBodyFor(*c));
    if (!c->world_) ForgetPairs(*c);
  }
}

// Brings the Bullet body in line with the component: compound, mass, flags, damping, pose and
// filter. The body leaves the world for this and enters again, so its pairs are formed anew under
// the new settings.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  btRigidBody* body = rb.body_.get();
  // Read first and put back at the end, so that a falling body which loses or gains a part goes on
  // at the same speed.
  btVector3 linear = body->getLinearVelocity();
  btVector3 angular = body->getAngularVelocity();
  bool wasKinematic = body->isKinematicObject();
  if (body->isInWorld()) world_->removeRigidBody(body);

  Transform* t = rb.transform();
  glm::vec3 position = t->position();
  glm::quat rotation = t->rotation();
  glm::quat inverse = glm::inverse(rotation);
  // The old compound is emptied and filled again rather than made anew.
  Park(rb.compound_, rb.spareCompound_);
  std::unique_ptr<btCompoundShape> compound;
  if (!rb.solids_.empty()) {
    if (rb.spareCompound_) {
      compound = std::move(rb.spareCompound_);
    } else {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb.solids_.capacity()));
    }
    for (std::size_t i = 0; i < rb.solids_.size(); ++i) {
      Collider* c = rb.solids_[i];
      glm::vec3 p;
      glm::quat q;
      ColliderPose(*c, c->builtScale_, p, q);
      // Parts are stored relative to the body: with the body at (0, 1, 0), unrotated, and the part
      // at (0, 3, 0), the child sits at (0, 2, 0). SyncTransforms compares in the same space.
      c->syncedPosition_ = inverse * (p - position);
      c->syncedRotation_ = inverse * q;
      // The child's index is its place in solids_, which is what lets ColliderOf go from a
      // contact's index to the collider.
      c->childIndex_ = static_cast<int>(i);
      compound->addChildShape(ToBt(c->syncedPosition_, c->syncedRotation_), c->shape_.get());
    }
    // An emptied compound still holds the bounds of its old parts.
    compound->recalculateLocalAabb();
  }
  body->setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : emptyShape_.get());
  rb.compound_ = std::move(compound);
  rb.builtLayer_ = LayerOf(*rb.gameObject());

  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  // Mass 0 keeps forces and impacts from moving the body. It may not fall asleep, so that its
  // transform's moves are carried into the contacts.
  if (rb.isKinematic_) {
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMassProps(0, btVector3(0, 0, 0));
    body->forceActivationState(DISABLE_DEACTIVATION);
    linear = angular = btVector3(0, 0, 0);
  } else {
    body->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    // A body with no shape still needs an inertia, since Bullet reads 0 as an axis that cannot
    // turn. A mass of 5 gives 0.5 on each axis.
    if (rb.compound_)
      rb.compound_->calculateLocalInertia(rb.mass_, inertia);
    else
      inertia = btVector3(1, 1, 1) * (rb.mass_ * 0.1f);
    body->setMassProps(rb.mass_, inertia);
    // The speed Bullet derived from moving the kinematic body is dropped. The state has to be
    // forced, because a plain activate does not lift DISABLE_DEACTIVATION and the body would never
    // sleep.
    if (wasKinematic) {
      linear = angular = btVector3(0, 0, 0);
      body->forceActivationState(ACTIVE_TAG);
    }
  }
  body->updateInertiaTensor();
  body->setDamping(DampingFor(rb.drag_), DampingFor(rb.angularDrag_));
  // A factor of 0 cancels turning from impacts and torques; the spin it already had is zeroed
  // below.
  body->setAngularFactor(rb.freezeRotation_ ? 0.0f : 1.0f);
  body->setCenterOfMassTransform(ToBt(position, rotation));
  rb.syncedPosition_ = position;
  rb.syncedRotation_ = rotation;

  // A body with no solid part still moves, but touches nothing.
  int group = rb.compound_ ? GroupOf(rb.builtLayer_) : 0;
  int mask = rb.compound_ ? static_cast<int>(matrix_[FilterLayer(rb.builtLayer_)]) : 0;
  world_->addRigidBody(body, group, mask);
  body->setGravity(rb.useGravity_ && !rb.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  body->setLinearVelocity(linear);
  body->setAngularVelocity(rb.freezeRotation_ ? btVector3(0, 0, 0) : angular);
  if (!rb.isKinematic_) body->activate(true);
}

// ---- stepping ----

void PhysicsWorld::SyncBeforeQuery() {
  std::int64_t frame = Time::frameCount();
  // The first query of a frame pays for the sync. Transforms changed later in that frame wait for
  // the next step or for SyncTransforms.
  if (frame == syncedFrame_) return;
  syncedFrame_ = frame;
  SyncTransforms();
}

void PhysicsWorld::SyncTransforms() {
  // The lists are kept between frames so a limb or a dying body changing its
  // shape allocates nothing here.
  std::vector<Collider*>& rebuild = rebuild_;
  std::vector<Rigidbody*>& rebuildBodies = rebuildBodies_;
  rebuild.clear();
  rebuildBodies.clear();
  for (Collider* c : objects_) {
    // Rebuilding takes entries out of objects_ and solids_, so it is put off until the loops over
    // them are done.
    if (NeedsRebuild(*c, c->builtScale_, c->builtLayer_, c->builtParent_, c->builtRoot_)) {
      rebuild.push_back(c);
      continue;
    }
    PlaceObject(*c, false);
  }
  for (Rigidbody* rb : bodies_) {
    // RebuildBody reads the transform itself, so the pose needs no look here.
    if (rb->gameObject()->layer() != rb->builtLayer_) {
      rebuildBodies.push_back(rb);
      continue;
    }
    Transform* t = rb->transform();
    glm::vec3 position = t->position();
    glm::quat rotation = t->rotation();
    glm::quat inverse = glm::inverse(rotation);
    bool partsMoved = false;
    for (Collider* c : rb->solids_) {
      if (NeedsRebuild(*c, c->builtScale_, c->builtLayer_, c->builtParent_, c->builtRoot_)) {
        rebuild.push_back(c);
        continue;
      }
      // A part on the body's own object cannot shift against it.
      if (c->gameObject() == rb->gameObject()) continue;
      // A part on a child object keeps its place relative to the body.
      glm::vec3 p;
      glm::quat q;
      ColliderPose(*c, c->builtScale_, p, q);
      glm::vec3 localPosition = inverse * (p - position);
      glm::quat localRotation = inverse * q;
      // The relative pose goes through an inverse rotation and picks up rounding as the body
      // turns, so an exact test would see false moves. The dot's sign is ignored because q and -q
      // are the same rotation; the limit lets about 0.16 degrees pass.
      if (glm::length(localPosition - c->syncedPosition_) > 1e-5f ||
          std::abs(glm::dot(localRotation, c->syncedRotation_)) < 1.0f - 1e-6f) {
        c->syncedPosition_ = localPosition;
        c->syncedRotation_ = localRotation;
        rb->compound_->updateChildTransform(c->childIndex_, ToBt(localPosition, localRotation), true);
        partsMoved = true;
      }
    }
    // WriteBack stores what the transform reads back, so a difference means something other than
    // physics moved it.
    bool moved = position != rb->syncedPosition_ || rotation != rb->syncedRotation_;
    if (!moved && !partsMoved) continue;
    rb->syncedPosition_ = position;
    rb->syncedRotation_ = rotation;
    btTransform pose = ToBt(position, rotation);
    if (rb->isKinematic_) {
      // Bullet takes the kinematic velocity from the old pose to this one.
      rb->body_->setWorldTransform(pose);
    } else {
      // A dynamic body moved from outside is set down at the new pose with its velocity untouched,
      // and woken so that it reacts to its new surroundings.
      rb->body_->setWorldTransform(pose);
      rb->body_->setInterpolationWorldTransform(pose);
      rb->body_->activate(true);
    }
    if (partsMoved || !rb->body_->isActive()) world_->updateSingleAabb(rb->body_.get());
  }
  for (std::size_t i = 0; i < rebuild_.size(); ++i) RebuildCollider(*rebuild_[i]);
  for (std::size_t i = 0; i < rebuildBodies_.size(); ++i) RebuildBody(*rebuildBodies_[i]);
}

void PhysicsWorld::Step(float seconds) {
  // Turns away zero, negative and NaN lengths.
  if (!(seconds > 0)) return;
  SyncTransforms();
  // The solver changes the velocity of a body that hits something, so the speed it arrived with is
  // saved now for the events' relative velocity.
  for (Rigidbody* rb : bodies_)
    if (!rb->isKinematic_) rb->velocityBeforeStep_ = ToGlm(rb->body_->getLinearVelocity());
  // CollectContacts fills these from inside stepSimulation, so they must be emptied before it.
  events_.clear();
  eventContacts_.clear();
  // One step of exactly the engine's fixed step; the engine does the catching up.
  world_->stepSimulation(seconds, 0);
  for (Rigidbody* rb : bodies_)
    if (rb->isKinematic_) rb->velocityBeforeStep_ = ToGlm(rb->body_->getLinearVelocity());
  WriteBack();
  DispatchContacts();
}

void PhysicsWorld::WriteBack() {
  std::vector<MovedBody>& moved = moved_;
  moved.clear();
  for (Rigidbody* rb : bodies_) {
    // Kinematic bodies follow their transforms, not the other way round.
    if (rb->isKinematic_) continue;
    const btTransform& pose = rb->body_->getWorldTransform();
    glm::vec3 position = ToGlm(pose.getOrigin());
    glm::quat rotation = ToGlm(pose.getRotation());
    if (position == rb->syncedPosition_ && rotation == rb->syncedRotation_) continue;
    // The current size serves as a running number, which keeps the sort's result fixed for bodies
    // of equal depth.
    moved.push_back({Depth(rb->transform()), moved.size(), rb});
  }
  // Parents first, so a body below another lands where Bullet put it; the
  // order of bodies at one depth stays as it was.
  std::sort(moved.begin(), moved.end(), [](const MovedBody& a, const MovedBody& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  for (const MovedBody& entry : moved) {
    Rigidbody* rb = entry.body;
    const btTransform& pose = rb->body_->getWorldTransform();
    Transform* t = rb->transform();
    t->set_position(ToGlm(pose.getOrigin()));
    t->set_rotation(ToGlm(pose.getRotation()));
    // What the transform reads back is what the next step compares against.
    rb->syncedPosition_ = t->position();
    rb->syncedRotation_ = t->rotation();
    // Triggers are objects of their own and have to be brought along; solids moved with the
    // compound.
    for (Collider* c : rb->triggers_) PlaceObject(*c, false);
  }
}

// ---- contacts ----

void PhysicsWorld::OnTick(btDynamicsWorld* world, btScalar) {
  static_cast<PhysicsWorld*>(world->getWorldUserInfo())->CollectContacts();
}

void PhysicsWorld::ForgetPairs(const Collider& collider) {
  std::uint64_t id = collider.instanceId();
  // Erasing keeps the remaining pairs sorted, as FindPair needs. With the pair gone, the next
  // CollectContacts has nothing to report an exit for.
  std::erase_if(touching_, [id](const PairTouch& pair) { return pair.key.first == id || pair.key.second == id; });
}

namespace {
// A binary search, so the pairs must be sorted by key with one entry each. Gives end() when the
// key is missing.
template <class Pairs, class Key>
auto FindPair(Pairs& pairs, const Key& key) {
  auto at = std::lower_bound(pairs.begin(), pairs.end(), key,
                             [](const auto& pair, const Key& k) { return pair.key < k; });
  return at != pairs.end() && at->key == key ? at : pairs.end();
}
}  // namespace

// Lists the pairs touching in this step, compares them with touching_ and queues enter, stay and
// exit events. No handler is called here, because Bullet is still in the middle of its step.
void PhysicsWorld::CollectContacts() {
  std::vector<PairTouch>& now = touchingNow_;
  now.clear();
  freshContacts_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* object0 = manifold->getBody0();
    const btCollisionObject* object1 = manifold->getBody1();
    const bool solid = object0->hasContactResponse() && object1->hasContactResponse();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // Triggers count only real overlaps; solid contacts keep Bullet's small margin.
      if (!solid && point.getDistance() > 0) continue;
      // The point's index names the child when the object is a compound, so two parts of one body
      // make separate pairs.
      Collider* a = ColliderOf(object0, point.m_index0);
      Collider* b = ColliderOf(object1, point.m_index1);
      if (!a || !b || a == b || !a->alive() || !b->alive()) continue;
      bool trigger = a->isTrigger_ || b->isTrigger_;
      Rigidbody* ra = a->attached_;
      Rigidbody* rb = b->attached_;
      // The rule of PairFilter again, now for single colliders: a trigger reports with a body on
      // either side, kinematic or not; solids need a dynamic one.
      bool reported = trigger ? (ra || rb) : ((ra && !ra->isKinematic_) || (rb && !rb->isKinematic_));
      if (!reported || (ra && ra == rb)) continue;
      // Bullet may give a pair in either order. Sorting by id makes 9 and 4 the same key {4, 9} as
      // 4 and 9, step after step.
      bool swapped = a->instanceId() > b->instanceId();
      if (swapped) std::swap(a, b);
      PairKey key{a->instanceId(), b->instanceId()};
      now.push_back({key, now.size(), {a, b, trigger}});
      // Points are kept for pairs that were not touching before, since just an enter event carries
      // them.
      if (!trigger && FindPair(touching_, key) == touching_.end()) {
        // Bullet's normal points from its second object to its first. When the two were swapped,
        // the point is taken from the other surface and the normal turned, so that it still runs
        // from b to a.
        glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
        freshContacts_.push_back({key,
                                  {ToGlm(swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB()),
                                   swapped ? -normal : normal, point.getDistance()}});
      }
    }
  }
  // One entry a pair, its first sighting kept.
  std::sort(now.begin(), now.end(),
            [](const PairTouch& x, const PairTouch& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
  now.erase(std::unique(now.begin(), now.end(), [](const PairTouch& x, const PairTouch& y) { return x.key == y.key; }),
            now.end());

  auto velocityOf = [](const Collider* c) {
    return c && c->attached_ ? c->attached_->velocityBeforeStep_ : glm::vec3(0.0f);
  };
  // An event's contacts are the ones appended to eventContacts_ since `first`.
  auto push = [&](EventKind kind, const Touch& touch, std::size_t first) {
    // With 5 points stored before and 2 added for this pair, first is 5 and the count 2. Exit and
    // stay events pass the current size and so get a count of 0.
    events_.push_back({kind, touch.a, touch.b, first, eventContacts_.size() - first, velocityOf(touch.a.get()),
                       velocityOf(touch.b.get())});
  };
  for (const PairTouch& pair : now) {
    const Touch& touch = pair.touch;
    auto old = FindPair(touching_, pair.key);
    // A pair whose colliders changed between trigger and solid while touching hears the exit of
    // the old kind and then the enter of the new one.
    if (old == touching_.end() || old->touch.trigger != touch.trigger) {
      if (old != touching_.end())
        push(old->touch.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, old->touch, eventContacts_.size());
      const std::size_t first = eventContacts_.size();
      for (const auto& [key, contact] : freshContacts_)
        if (key == pair.key) eventContacts_.push_back(contact);
      push(touch.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, touch, first);
    } else if (touch.trigger) {
      push(EventKind::TriggerStay, touch, eventContacts_.size());
    }
  }
  // Pairs that are no longer touching get their exit, unless one side has been destroyed.
  for (const PairTouch& pair : touching_) {
    if (FindPair(now, pair.key) != now.end()) continue;
    if (!pair.touch.a || !pair.touch.b) continue;
    push(pair.touch.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pair.touch, eventContacts_.size());
  }
  // This step's list, already sorted, becomes the one to compare with; the old storage is used
  // again next time.
  touching_.swap(now);
}

void PhysicsWorld::DispatchContacts() {
  // Handlers may destroy, disable and create colliders; they work on this
  // copy, and every call checks that both sides are still there. The copy's
  // storage is kept for the next step unless a handler steps the world again.
  std::vector<ContactEvent> nested;
  std::vector<RawContact> nestedContacts;
  // A handler that steps the world again comes back here while the outer loop is still reading
  // dispatching_, so the inner call works on lists of its own.
  std::vector<ContactEvent>& events = dispatchBusy_ ? nested : dispatching_;
  std::vector<RawContact>& contacts = dispatchBusy_ ? nestedContacts : dispatchingContacts_;
  const bool outer = !dispatchBusy_;
  dispatchBusy_ = true;
  events.swap(events_);
  events_.clear();
  contacts.swap(eventContacts_);
  eventContacts_.clear();
  for (const ContactEvent& event : events) {
    Collider* a = event.a.get();
    Collider* b = event.b.get();
    if (!a || !b) continue;
    Notify(event.kind, *a, *b, event, contacts, true);
    // The first side's handlers may have destroyed either collider, so both are asked for again
    // before the other side is told.
    if (!event.a || !event.b) continue;
    Notify(event.kind, *b, *a, event, contacts, false);
  }
  events.clear();
  contacts.clear();
  if (outer) dispatchBusy_ = false;
}

void PhysicsWorld::Notify(EventKind kind, Collider& self, Collider& other, const ContactEvent& event,
                          const std::vector<RawContact>& contacts, bool selfIsA) {
  Collision collision;
  // The collision borrows the kept point list for the handlers and gives it
  // back on every way out (a handler that steps the world again lends it on).
  struct Lend {
    std::vector<ContactPoint>& kept;
    std::vector<ContactPoint>& lent;
    ~Lend() {
      lent.clear();
      kept.swap(lent);
    }
  } lend{collisionContacts_, collision.contacts};
  // lend was declared after collision and is destroyed before it, so the list goes back while
  // collision.contacts still exists.
  collision.contacts.swap(collisionContacts_);
  collision.contacts.clear();
  bool isCollision = kind == EventKind::CollisionEnter || kind == EventKind::CollisionExit;
  if (isCollision) {
    collision.collider = &other;
    collision.rigidbody = other.attached_;
    collision.gameObject = other.gameObject();
    collision.transform = other.attached_ ? other.attached_->transform() : other.transform();
    // The other side's velocity minus one's own. If a falls at (0, -5, 0) onto a resting b, a
    // hears (0, 5, 0) and b hears (0, -5, 0).
    collision.relativeVelocity = selfIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    for (std::size_t i = event.firstContact; i < event.firstContact + event.contactCount; ++i) {
      const RawContact& c = contacts[i];
      // Both sides get the same point; the normal is turned for b so that it points towards
      // whoever is told.
      collision.contacts.push_back({c.point, selfIsA ? c.normalOnB : -c.normalOnB, c.separation, &self, &other});
    }
  }
  GameObject* targets[2] = {self.gameObject(), nullptr};
  // The rigidbody's object hears of contacts on its child colliders too. When both are one object
  // it is listed once, or its components would be called twice.
  if (self.attached_ && self.attached_->gameObject() != self.gameObject()) targets[1] = self.attached_->gameObject();
  Ref<Collider> selfRef(&self), otherRef(&other);
  for (GameObject* target : targets) {
    if (!target) continue;
    // Index and size are read afresh each round, since a handler may add components and move the
    // list's storage.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
      Component* component = target->components()[i].get();
      if (!component->alive() || !component->isActiveAndEnabled()) continue;
      switch (kind) {
        case EventKind::TriggerEnter: component->OnTriggerEnter(other); break;
        case EventKind::TriggerStay: component->OnTriggerStay(other); break;
        case EventKind::TriggerExit: component->OnTriggerExit(other); break;
        case EventKind::CollisionEnter: component->OnCollisionEnter(collision); break;
        case EventKind::CollisionExit: component->OnCollisionExit(collision); break;
      }
      // A handler may have destroyed a collider that the next call would be given.
      if (!selfRef || !otherRef) return;
    }
  }
}

// ---- queries ----

namespace {

// How far a ray from `origin` can go before it has left everything in the
// world; a longer ray finds nothing more and loses precision.
float Reach(const btDbvtBroadphase& broadphase, const glm::vec3& origin) {
  bool any = false;
  btVector3 lo, hi;
  // Bullet's broadphase keeps separate trees for moving and resting objects; the root volume of
  // each encloses everything in it.
  for (const btDbvt& set : broadphase.m_sets) {
    if (!set.m_root) continue;
    const btDbvtVolume& v = set.m_root->volume;
    if (!any) {
      lo = v.Mins();
      hi = v.Maxs();
      any = true;
    } else {
      lo.setMin(v.Mins());
      hi.setMax(v.Maxs());
    }
  }
  if (!any) return 0;
  glm::vec3 far{0.0f};
  // Takes the farther side on each axis. From the origin, with bounds of -10 to 10, that is (10,
  // 10, 10), length 17.3, and 18.3 with the margin; an infinite ray is cut to that.
  for (int i = 0; i < 3; ++i) far[i] = std::max(std::abs(origin[i] - lo[i]), std::abs(origin[i] - hi[i]));
  return glm::length(far) + 1.0f;
}

glm::vec3 UnitOrZero(const btVector3& v) {
  btScalar length = v.length();
  return length > 1e-12f ? ToGlm(v / length) : glm::vec3(0.0f);
}

// Refuses distances that are not positive and directions that are zero, infinite or NaN. An
// infinite distance passes, as Reach shortens it afterwards.
bool PrepareRay(const glm::vec3& direction, float maxDistance, glm::vec3& unit) {
  if (!(maxDistance > 0)) return false;
  float length = glm::length(direction);
  if (!(length > 1e-12f) || !std::isfinite(length)) return false;
  unit = direction / length;
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, bool queryTriggers, RaycastHit* hit) {
  // Reset before the early returns, so that each kind of miss leaves an empty hit.
  if (hit) *hit = RaycastHit{};
  glm::vec3 unit;
  if (!PrepareRay(direction, maxDistance, unit)) return false;
  SyncBeforeQuery();
  float length = std::min(maxDistance, Reach(*broadphase_, origin));
  // Reach gives 0 for an empty world.
  if (!(length > 0)) return false;
  btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  ClosestRay query(layerMask, queryTriggers);
  world_->rayTest(from, to, query);
  if (!query.collider) return false;
  if (hit) {
    Collider* c = query.collider;
    // Bullet gives the hit as a fraction of the shortened ray: 0.25 of a length of 40 is a
    // distance of 10.
    hit->distance = query.m_closestHitFraction * length;
    hit->point = origin + unit * hit->distance;
    hit->normal = UnitOrZero(query.normal);
    hit->collider = c;
    hit->rigidbody = c->attached_;
    hit->transform = c->attached_ ? c->attached_->transform() : c->transform();
  }
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, bool queryTriggers) {
  glm::vec3 unit;
  if (!PrepareRay(direction, maxDistance, unit)) return {};
  SyncBeforeQuery();
  float length = std::min(maxDistance, Reach(*broadphase_, origin));
  if (!(length > 0)) return {};
  AllRay query(layerMask, queryTriggers);
  world_->rayTest(ToBt(origin), ToBt(origin + unit * length), query);
  // Stable, so hits at the same distance stay in the order Bullet reported them.
  std::stable_sort(query.hits.begin(), query.hits.end(),
                   [](const AllRay::Hit& a, const AllRay::Hit& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit> hits;
  hits.reserve(query.hits.size());
  for (const AllRay::Hit& h : query.hits) {
    RaycastHit& hit = hits.emplace_back();
    hit.distance = h.fraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = UnitOrZero(h.normal);
    hit.collider = h.collider;
    hit.rigidbody = h.collider->attached_;
    hit.transform = h.collider->attached_ ? h.collider->attached_->transform() : h.collider->transform();
  }
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                                   bool queryTriggers) {
  std::vector<Collider*> found;
  OverlapSphere(center, radius, layerMask, queryTriggers, found);
  return found;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask, bool queryTriggers,
                                 std::vector<Collider*>& out) {
  // Cleared before the radius is checked, so a refused query does not leave old results behind.
  out.clear();
  if (!(radius >= 0) || !std::isfinite(radius)) return;
  SyncBeforeQuery();
  // The lower limit lets a radius of 0 work as a test of a single point.
  btSphereShape shape(std::max(radius, 1e-4f));
  // The probe is not added to the world; contactTest checks it against what is there, and it may
  // go when the call ends.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereOverlap query(&probe, layerMask, queryTriggers, out);
  world_->contactTest(&probe, query);
}

}  // namespace eng
