#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Collider;
class Engine;
class Rigidbody;
struct RaycastHit;

// The Bullet world of one engine, kept as an engine service and made on first
// use. Each fixed step, after the components' FixedUpdate, it moves static,
// trigger and kinematic objects to their transforms, advances Bullet by
// exactly that step, writes dynamic bodies back to their transforms and then
// tells components about contacts that began, went on or ended.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world, made on first use.
  static PhysicsWorld& Get();
  // Null while the current engine has none.
  static PhysicsWorld* Find();

  btDiscreteDynamicsWorld& bullet() { return *world_; }

  void Step(float seconds);
  // Moves Bullet's objects to their transforms (each step; once a frame before queries).
  void SyncTransforms();
  void SyncBeforeQuery();

  // The collision matrix; every object's group is its layer's bit and its
  // mask the layers it collides with.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  std::uint32_t CollisionMask(int layer) const;
  glm::vec3 gravity() const { return gravity_; }
  void set_gravity(const glm::vec3& gravity);

  // Queries; see Physics.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
               bool queryTriggers, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     std::uint32_t layerMask, bool queryTriggers);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                       bool queryTriggers);
  void OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask, bool queryTriggers,
                     std::vector<Collider*>& out);

  // The component side: colliders and bodies join when enabled, leave when
  // disabled, and are rebuilt when a setting changes.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void RebuildBody(Rigidbody& body);

  // Which collider a Bullet object (and compound part) stands for.
  static Collider* ColliderOf(const btCollisionObject* object, int part);

  std::size_t colliderCount() const;
  std::size_t bodyCount() const { return bodies_.size(); }

 private:
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Touch {
    Ref<Collider> a, b;
    bool trigger = false;
  };
  // A pair touching in this step; `order` is when it was first seen, so the
  // earliest point of a pair decides which side is which.
  struct PairTouch {
    PairKey key;
    std::size_t order = 0;
    Touch touch;
  };
  struct RawContact {
    glm::vec3 point{0.0f};
    glm::vec3 normalOnB{0.0f};  // from b towards a
    float separation = 0;
  };
  // Its contact points are a range of the step's shared contact list, so a
  // step with new contacts allocates nothing once the lists have their size.
  struct ContactEvent {
    EventKind kind;
    Ref<Collider> a, b;
    std::size_t firstContact = 0, contactCount = 0;
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  };
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  };

  static void OnTick(btDynamicsWorld* world, btScalar step);
  void CollectContacts();
  void DispatchContacts();
  void Notify(EventKind kind, Collider& self, Collider& other, const ContactEvent& event,
              const std::vector<RawContact>& contacts, bool selfIsA);

  // Own objects of colliders (static or trigger).
  void InsertObject(Collider& collider);
  void EraseObject(Collider& collider);
  void PlaceObject(Collider& collider, bool force);
  // Bodies: the Bullet body and its compound of solid colliders.
  void BuildBody(Rigidbody& body);
  void InsertBody(Rigidbody& body);
  void EraseBody(Rigidbody& body);
  void AttachTo(Collider& collider, Rigidbody* body);
  void KeepRoomToSwitch(Rigidbody& body);
  // Takes the collider out of Bullet but keeps its pairs, for a rebuild.
  void Detach(Collider& collider);
  Rigidbody* FindBodyFor(const Collider& collider) const;
  void ForgetPairs(const Collider& collider);
  void WriteBack();
  void ReapplyFilters();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btEmptyShape> emptyShape_;
  PairFilter filter_;
  Engine* engine_ = nullptr;
  int hookId_ = 0;

  std::vector<Collider*> objects_;  // colliders with an object of their own
  std::vector<Rigidbody*> bodies_;
  std::array<std::uint32_t, 32> matrix_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::int64_t syncedFrame_ = -1;

  // Pairs touching after the last step, sorted by key. The lists below are
  // kept between steps so that steady contacts allocate nothing.
  std::vector<PairTouch> touching_;
  std::vector<PairTouch> touchingNow_;
  std::vector<std::pair<PairKey, RawContact>> freshContacts_;  // first points of new solid pairs
  std::vector<ContactEvent> events_;
  std::vector<RawContact> eventContacts_;
  std::vector<ContactEvent> dispatching_;
  std::vector<RawContact> dispatchingContacts_;
  std::vector<ContactPoint> collisionContacts_;  // lent to each Collision handed out
  bool dispatchBusy_ = false;
  struct MovedBody {
    int depth = 0;
    std::size_t order = 0;
    Rigidbody* body = nullptr;
  };
  std::vector<MovedBody> moved_;  // bodies Bullet moved, for WriteBack
  std::vector<Collider*> rebuild_;        // colliders SyncTransforms remakes
  std::vector<Rigidbody*> rebuildBodies_;  // bodies SyncTransforms remakes
  // Colliders below a body coming in, and those changing body, for AddBody and RemoveBody.
  std::vector<Collider*> below_;
  std::vector<Collider*> riders_;
};

}  // namespace eng
