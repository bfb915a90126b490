#pragma once

#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Animator;
class BoxCollider;
class Button;
class Camera;
class Canvas;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace eng

namespace qb::Palvo {

enum class SortType { ASC = 0, Des = 1 };
enum class DirectionType { Left = 0, Right = 1, Up = 2, Down = 3, Forward = 4, Back = 5 };

// Small helpers shared by the screens and the level: finding children,
// showing objects, playing skeletal UI animations, sorting.
class Ex {
 public:
  template <class T>
  static T* AddMissComponent(eng::GameObject* obj) {
    if (T* found = obj->GetComponent<T>()) return found;
    return obj->AddComponent<T>();
  }

  static void SetActive(eng::Transform* x, bool active);
  static void SetActive(eng::Text* x, bool active);
  static void SetActive(eng::Image* x, bool active);
  static void SetActive(eng::Button* x, bool active);

  // The scroll view's content to its top (the view clamps the far value) or
  // its left edge.
  static void ScrollViewBackToTop(eng::RectTransform* content);
  static void ScrollViewBackToLeft(eng::RectTransform* content);

  static bool IsInViewportPoint(eng::Transform* obj);
  static glm::vec2 WorldTo2DLocalPos(eng::RectTransform* parent, const glm::vec3& worldPos, eng::Camera* uiCamera);
  static glm::vec2 WorldToCanvasPos(eng::Canvas* canvas, const glm::vec3& pos);

  // A direct child with the name first, else the search below each child.
  static eng::Transform* FindByOrder(eng::Transform* obj, const std::string& name);
  static eng::Transform* FindByOrder2(eng::Transform* obj, const std::string& name);
  // Upwards: the first parent level that has a direct child with the name.
  static eng::Transform* FindByReverse(eng::Transform* obj, const std::string& name);
  static eng::Transform* FindByReverse2(eng::Transform* parent, const std::string& name);
  template <class T>
  static T* FindComponentByReverse(eng::GameObject* o) {
    for (eng::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }

  // Shows the graphic and plays `name` (empty: its starting animation) once
  // on track 0, hiding the graphic at the end when asked.
  static void Play(eng::SkeletonGraphic* graphic, const std::string& name, bool endHide);
  static float GetCurrentAnimationLength(eng::SkeletonGraphic* graphic);
  static std::array<glm::vec3, 8> GetBoxColliderVertexPositions(eng::BoxCollider* box);
  static float GetCurrentAnimationLength(eng::Animator* animator, int layer);
  static float GetAnimationLength(eng::Animator* animator, const std::string& name);

  // In place; an order other than ASC or Des leaves the list as it is.
  static void Sort(std::vector<float>& list, SortType type);
  static void Sort(std::vector<int>& list, SortType type);
  // The entries (in their insertion order) ordered by value, equal values
  // keeping their order; an order other than ASC or Des gives nothing.
  static std::optional<std::vector<std::pair<eng::Transform*, float>>> Sort(
      const std::vector<std::pair<eng::Transform*, float>>& map, SortType type);
  static std::optional<std::vector<std::pair<eng::Transform*, int>>> Sort(
      const std::vector<std::pair<eng::Transform*, int>>& map, SortType type);
};

}  // namespace qb::Palvo
