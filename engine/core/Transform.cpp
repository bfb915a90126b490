/*
 * Turns each object's local position, rotation and scale into a world pose through its chain of
 * parents, and edits the hierarchy that chain follows. A setter writes the local value and marks
 * this transform and those below it stale; the next world read goes through RefreshWorld, which
 * recomputes and keeps the result. World setters work the other way, converting their argument
 * into the parent's space before storing it. Parented transforms sit in the parent's child list
 * and parentless ones in their scene's root list, so re-parenting has to keep lists, links, stale
 * marks and active state in step.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace eng {

Transform::~Transform() = default;

void Transform::Declare(TypeBuilder<Transform>& type) {
  type.Field("position", &Transform::localPosition_)
      .Field("rotation", &Transform::localRotation_)
      .Field("scale", &Transform::localScale_);
}

// The new transform takes the old one's slot in the parent's list, so sibling order is kept. The
// old one ends with no parent and no children, so nothing reached through it still touches the
// hierarchy.
void Transform::TakeOverFrom(Transform& old) {
  localPosition_ = old.localPosition_;
  localRotation_ = old.localRotation_;
  localScale_ = old.localScale_;
  parent_ = old.parent_;
  children_ = old.children_;
  if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
  for (Transform* child : children_) child->parent_ = this;
  old.parent_ = nullptr;
  old.children_.clear();
  // Called directly because Moved() returns early when this transform is already stale, as a new
  // one is, and the adopted children may still be fresh.
  MarkStale();
}

void Transform::MarkStale() {
  worldStale_ = true;
  for (Transform* child : children_)
    if (!child->worldStale_) child->MarkStale();
}

void Transform::RefreshWorld() const {
  if (!worldStale_) return;
  // Parents first, so a fresh transform's parents are all fresh.
  if (parent_) parent_->RefreshWorld();
  // The chain is multiplied from this transform outwards, parent by parent,
  // as it always was: kept poses round exactly as computed ones did, so a
  // run plays the same with or without them.
  glm::mat4 m = localMatrix();
  glm::quat r = localRotation_;
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    m = p->localMatrix() * m;
    r = p->localRotation_ * r;
    // Scales multiply axis by axis and ignore rotation. Under a parent scaled (2, 1, 1), an
    // unscaled child turned 90 degrees about Z still reports (2, 1, 1), though its own x axis has
    // length 1 in the world.
    s *= p->localScale_;
  }
  world_ = m;
  worldRotation_ = r;
  worldScale_ = s;
  worldStale_ = false;
}

glm::quat Transform::Euler(const glm::vec3& d) {
  // Z first, then X, then Y, all about fixed world axes: q = Y * X * Z.
  glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Undoes Euler by extracting in the same Y * X * Z order; another order would give angles that
// Euler turns into a different rotation.
glm::vec3 Transform::ToEuler(const glm::quat& q) {
  glm::mat4 m = glm::mat4_cast(q);
  float x, y, z;
  glm::extractEulerAngleYXZ(m, y, x, z);
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Brings each angle into [0, 360). fmod keeps the sign, so -90 becomes 270. A tiny negative
    // such as -0.0001 would land at about 359.9999, so values that close to a full turn become 0.
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
    if (deg[i] > 359.9995f) deg[i] = 0.0f;
  }
  return deg;
}

// The steps depend on their order: read the world pose through the old parent, leave the old list,
// link to the new parent or a scene's roots, write the pose back through the new parent, then
// settle the active state.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  GameObject* go = gameObject();
  World& world = World::Current();

  if (parent_) {
    parent_->RemoveChild(this);
  } else if (go->scene_) {
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  }
  Scene* oldScene = go->scene_;
  go->scene_ = nullptr;
  parent_ = parent;
  // The setters below also mark, but they are skipped when worldPositionStays is false, and the
  // pose still changes with the parent.
  MarkStale();
  if (parent) {
    parent->children_.push_back(this);
  } else if (!go->isTemplate_) {
    // A former root has its old scene here and stays in it. Attaching to a parent clears scene_,
    // so an object detached later falls back to the active scene.
    Scene* scene = oldScene ? oldScene : world.activeScene();
    go->scene_ = scene;
    scene->roots_.push_back(go);
  }
  if (worldPositionStays) {
    set_position(worldPos);
    set_rotation(worldRot);
    glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // Divides by the parent scale's magnitude and restores its sign afterwards, so the floor of
    // 1e-6 can guard against division by zero. World 3 under parent -2 gives 3 / 2 * -1 = -1.5,
    // and -1.5 * -2 is 3 again.
    set_localScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
  }
  if (!go->isTemplate_) {
    // Re-parenting under an inactive parent deactivates, and vice versa.
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    bool wanted = parentActive && go->activeSelf();
    if (wanted != go->activeInHierarchy()) {
      // The object's own flag is flipped first so that SetActive is asked for a value that differs
      // from the one held, instead of one already set.
      bool self = go->activeSelf_;
      go->activeSelf_ = !self;
      world.SetActive(*go, self);
    }
  }
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

// Walks one path part at a time. Empty parts and "." stay in place, so "" gives this transform and
// "A/" equals "A"; ".." above a root gives null. The first living child with a matching name is
// taken without backtracking, so a second child of that name is not searched when the rest of the
// path fails.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    if (part.empty() || part == ".") {
      next = current;
    } else if (part == "..") {
      next = current->parent_;
    } else {
      for (Transform* child : current->children_)
        if (child->gameObject()->name() == part && child->gameObject()->alive()) {
          next = child;
          break;
        }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child. This transform's own name is not tested.
Transform* Transform::FindDeep(const std::string& name) const {
  for (Transform* child : children_) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

// A transform counts as its own child here; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// Gives 0 also when the object is in neither a parent's list nor a scene's roots.
int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else if (Scene* s = gameObject()->scene_) {
    auto& roots = s->roots_;
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

// The index counts positions after the item is taken out: moving A to 2 in [A, B, C, D] gives [B,
// C, A, D]. Clamping uses the shortened list, so an oversized index means the end.
void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (parent_)
    move(parent_->children_, this);
  else if (Scene* s = gameObject()->scene_)
    move(s->roots_, gameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent removes each child from children_ during the loop.
  std::vector<Transform*> kids = children_;
  for (Transform* child : kids) child->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::set_localEulerAngles(const glm::vec3& degrees) {
  localRotation_ = Euler(degrees);
  Moved();
}

glm::mat4 Transform::localMatrix() const {
  // Translate * rotate * scale, written out: the rotation's columns scaled,
  // the position as the last column.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  return glm::mat4(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                   glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
}

glm::mat4 Transform::localToWorldMatrix() const {
  RefreshWorld();
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Refreshes the parent but not this transform, since its own rotation and scale don't affect where
// it is. A root returns its stored value with no matrix rounding.
glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  parent_->RefreshWorld();
  return glm::vec3(parent_->world_ * glm::vec4(localPosition_, 1.0f));
}

void Transform::set_position(const glm::vec3& p) {
  localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
  Moved();
}

glm::quat Transform::rotation() const {
  RefreshWorld();
  return worldRotation_;
}

void Transform::set_rotation(const glm::quat& r) {
  // World rotation is parent * local, so local is inverse(parent) * world. Normalising keeps
  // rounding from building up over repeated sets.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
  Moved();
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::set_eulerAngles(const glm::vec3& degrees) { set_rotation(Euler(degrees)); }

glm::vec3 Transform::lossyScale() const {
  RefreshWorld();
  return worldScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Directions are rotated without scale or translation, so their length is kept, unlike points,
// which go through the full matrix.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

// A local delta is rotated but not scaled, so (0, 0, 1) moves one world unit forward even under a
// parent scaled by 2.
void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  set_position(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  glm::quat q = Euler(eulerDegrees);
  // Multiplying on the left turns about the world axes; multiplying on the right turns about the
  // object's own.
  if (worldSpace)
    set_rotation(q * rotation());
  else
    set_localRotation(localRotation_ * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target at this position gives no direction to normalise, so the rotation is left alone.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // With an up almost parallel to the view direction the basis can't be built. Looking straight up
  // with the default (0, 1, 0) gives a dot of 1, so +Z stands in.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // Our forward is +Z; glm::quatLookAtLH looks down +Z with a left-handed basis.
  set_rotation(glm::quatLookAtLH(dir, up));
}

}  // namespace eng
