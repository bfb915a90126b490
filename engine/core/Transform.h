#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace eng {

template <class T>
class TypeBuilder;

// Position, rotation and scale relative to the parent, and the hierarchy.
// Every GameObject has exactly one (a RectTransform for UI objects). World
// values are computed from the chain of parents when first asked and kept
// until this transform or one above it moves or is re-parented: colliders,
// eyes and the HUD read the same poses many times a frame.
class Transform : public Component {
 public:
  // The pose a template's "transform" block sets and copies carry.
  static void Declare(TypeBuilder<Transform>& type);

  Transform() = default;
  ~Transform() override;

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, as the game expects when re-parenting.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // Room for `count` children, so parenting that many later (pooled copies
  // coming and going, a camera riding a bullet) never grows the list.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // "a/b/c" below this transform; inactive children are found too.
  Transform* Find(const std::string& path) const;
  // The first descendant (depth first) with this name.
  Transform* FindDeep(const std::string& name) const;
  bool IsChildOf(const Transform* ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void set_localPosition(const glm::vec3& p) {
    localPosition_ = p;
    Moved();
  }
  void set_localRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    Moved();
  }
  void set_localScale(const glm::vec3& s) {
    localScale_ = s;
    Moved();
  }
  // Euler angles in degrees, applied Z, then X, then Y (yaw last).
  glm::vec3 localEulerAngles() const;
  void set_localEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void set_position(const glm::vec3& p);
  glm::quat rotation() const;
  void set_rotation(const glm::quat& r);
  glm::vec3 eulerAngles() const;
  void set_eulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  static glm::quat Euler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& rotation);

  // The kept world pose of this transform and everything below it is out of
  // date. The setters call it; code that writes the pose or the parent link
  // by other means (a template's transform block, the world's adoption of a
  // tree) calls it after.
  void Moved() {
    if (!worldStale_) MarkStale();
  }

 protected:
  // A replacement transform (RectTransform) takes over pose and hierarchy.
  void TakeOverFrom(Transform& old);

 private:
  friend class GameObject;
  friend class World;
  void RemoveChild(Transform* child);
  void MarkStale();
  // Brings the kept world pose up to date, parents first.
  void RefreshWorld() const;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // A stale transform's children are stale too, so a fresh one's parents
  // are all fresh and marking can stop at the first stale transform.
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable bool worldStale_ = true;
};

}  // namespace eng
