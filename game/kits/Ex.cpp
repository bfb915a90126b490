/*
 * Stateless helpers for interface and level code: toggling objects, converting positions,
 * searching the transform tree, reading animation lengths and sorting. Most accept null and answer
 * with a neutral value such as false, null or zero. The two Animator length lookups instead log an
 * error and return -1, so their callers must check before using the result as a duration.
 */
#include "game/kits/Ex.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>

namespace qb::Palvo {

namespace {
// The public overloads all end here, so a null component is ignored for each of them.
void SetObjectActive(eng::Component* x, bool active) {
  if (x) x->gameObject()->SetActive(active);
}
}  // namespace

void Ex::SetActive(eng::Transform* x, bool active) { SetObjectActive(x, active); }
void Ex::SetActive(eng::Text* x, bool active) { SetObjectActive(x, active); }
void Ex::SetActive(eng::Image* x, bool active) { SetObjectActive(x, active); }
void Ex::SetActive(eng::Button* x, bool active) { SetObjectActive(x, active); }

void Ex::ScrollViewBackToTop(eng::RectTransform* content) {
  if (!content) return;
  content->set_localPosition({content->localPosition().x, -10000.0f, 0.0f});
}

void Ex::ScrollViewBackToLeft(eng::RectTransform* content) {
  if (!content) return;
  content->set_localPosition({0.0f, content->localPosition().y, 0.0f});
}

// Tests the object's position alone, not its size, and a point exactly on the screen edge counts
// as outside.
bool Ex::IsInViewportPoint(eng::Transform* obj) {
  eng::Camera* camera = eng::Camera::main();
  if (!obj || !camera) return false;
  const glm::vec3 p = camera->WorldToViewportPoint(obj->position());
  return p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1;
}

// Two cameras take part: the main one projects the world point to the screen, then uiCamera maps
// that screen point into the parent's rectangle. A missing parent or main camera gives zero, which
// is also a valid position.
glm::vec2 Ex::WorldTo2DLocalPos(eng::RectTransform* parent, const glm::vec3& worldPos, eng::Camera* uiCamera) {
  glm::vec2 local{0.0f};
  eng::Camera* camera = eng::Camera::main();
  if (!parent || !camera) return local;
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPos);
  eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {screen.x, screen.y}, uiCamera, local);
  return local;
}

// pos is taken as a screen point: its x and y go straight into the conversion without being
// projected by a camera.
glm::vec2 Ex::WorldToCanvasPos(eng::Canvas* canvas, const glm::vec3& pos) {
  glm::vec2 local{0.0f};
  auto* rect = canvas ? dynamic_cast<eng::RectTransform*>(canvas->transform()) : nullptr;
  if (rect) eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {pos.x, pos.y}, nullptr, local);
  return local;
}

eng::Transform* Ex::FindByOrder(eng::Transform* obj, const std::string& name) {
  if (!obj) return nullptr;
  for (eng::Transform* child : obj->children())
    if (child->gameObject()->name() == name) return child;
  return FindByOrder2(obj, name);
}

// Starts at the grandchildren, because FindByOrder has already checked the direct children; called
// alone, it does not find those. It finishes one child's whole branch before the next, so a deep
// match under the first child wins over a shallow one under the second.
eng::Transform* Ex::FindByOrder2(eng::Transform* obj, const std::string& name) {
  if (!obj) return nullptr;
  for (eng::Transform* child : obj->children()) {
    for (eng::Transform* grandchild : child->children())
      if (grandchild->gameObject()->name() == name) return grandchild;
    if (eng::Transform* deeper = FindByOrder2(child, name)) return deeper;
  }
  return nullptr;
}

eng::Transform* Ex::FindByReverse(eng::Transform* obj, const std::string& name) { return FindByReverse2(obj, name); }

// Begins with the children of the given transform itself, then those of its parent, and so on up.
// A root is not compared, as it is no one's child.
eng::Transform* Ex::FindByReverse2(eng::Transform* parent, const std::string& name) {
  for (eng::Transform* level = parent; level; level = level->parent())
    for (eng::Transform* child : level->children())
      if (child->gameObject()->name() == name) return child;
  return nullptr;
}

void Ex::Play(eng::SkeletonGraphic* graphic, const std::string& name, bool endHide) {
  if (!graphic) return;
  graphic->gameObject()->SetActive(true);
  graphic->ClearTrack(0);
  const std::string& animation = name.empty() ? graphic->startingAnimation : name;
  std::shared_ptr<eng::TrackEntry> entry = graphic->SetAnimation(0, animation, false);
  if (entry && endHide) {
    // The callback keeps a Ref, not a bare pointer, because the object may be destroyed before the
    // animation ends.
    eng::Ref<eng::GameObject> object = graphic->gameObject();
    entry->onComplete = [object](eng::TrackEntry&) {
      if (object) object->SetActive(false);
    };
  }
}

// Returns 0 when nothing plays on track 0, unlike the Animator overload, which returns -1.
float Ex::GetCurrentAnimationLength(eng::SkeletonGraphic* graphic) {
  if (!graphic) return 0;
  std::shared_ptr<eng::TrackEntry> entry = graphic->GetCurrent(0);
  return entry && entry->animation ? entry->animationEnd() : 0;
}

std::array<glm::vec3, 8> Ex::GetBoxColliderVertexPositions(eng::BoxCollider* box) {
  // The first four corners are the bottom face and the last four the top, in the same order, so
  // corner k + 4 lies above corner k in the box's own space.
  static constexpr float kSigns[8][3] = {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1},
                                         {1, 1, 1},  {-1, 1, 1},  {-1, 1, -1},  {1, 1, -1}};
  std::array<glm::vec3, 8> corners{};
  if (!box) return corners;
  const glm::vec3 half = box->size() * 0.5f;
  for (int k = 0; k < 8; ++k) {
    const glm::vec3 local = box->center() + half * glm::vec3(kSigns[k][0], kSigns[k][1], kSigns[k][2]);
    // Going through the transform applies the object's rotation and scale, so these are the box's
    // real corners and not an axis-aligned bound. In local space, size (2, 4, 6) centred on the
    // origin puts corner 0 at (1, -2, 3).
    corners[k] = box->transform()->TransformPoint(local);
  }
  return corners;
}

// Takes the first clip that is set on the layer; when several are blended, the others are not
// considered.
float Ex::GetCurrentAnimationLength(eng::Animator* animator, int layer) {
  if (animator) {
    for (const eng::AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(layer))
      if (info.clip) return info.clip->length;
  }
  eng::Log::Error("当前未播放动画 或 动画层不存在");
  return -1;
}

// Looks through all clips of the controller, whether playing or not, and compares the clip's own
// name.
float Ex::GetAnimationLength(eng::Animator* animator, const std::string& name) {
  if (animator && animator->runtimeAnimatorController()) {
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
      if (clip && clip->name == name) return clip->length;
  }
  eng::Log::Error("获取动画+ " + name + " 长度失败");
  return -1;
}

namespace {
// The float list must not contain NaN: it breaks the ordering std::sort relies on, and the
// behaviour is then undefined.
template <class T>
void SortList(std::vector<T>& list, SortType type) {
  if (type == SortType::ASC) std::sort(list.begin(), list.end());
  else if (type == SortType::Des) std::sort(list.begin(), list.end(), std::greater<T>());
}

// Sorts a copy and leaves the input alone. Values A 2, B 1, C 2 become B, A, C ascending and A, C,
// B descending. An empty input with a valid order gives an empty list, not nullopt.
template <class T>
std::optional<std::vector<std::pair<eng::Transform*, T>>> SortEntries(
    const std::vector<std::pair<eng::Transform*, T>>& map, SortType type) {
  if (type != SortType::ASC && type != SortType::Des) return std::nullopt;
  std::vector<std::pair<eng::Transform*, T>> out = map;
  std::stable_sort(out.begin(), out.end(), [type](const auto& a, const auto& b) {
    return type == SortType::ASC ? a.second < b.second : a.second > b.second;
  });
  return out;
}
}  // namespace

void Ex::Sort(std::vector<float>& list, SortType type) { SortList(list, type); }
void Ex::Sort(std::vector<int>& list, SortType type) { SortList(list, type); }

std::optional<std::vector<std::pair<eng::Transform*, float>>> Ex::Sort(
    const std::vector<std::pair<eng::Transform*, float>>& map, SortType type) {
  return SortEntries(map, type);
}
std::optional<std::vector<std::pair<eng::Transform*, int>>> Ex::Sort(
    const std::vector<std::pair<eng::Transform*, int>>& map, SortType type) {
  return SortEntries(map, type);
}

}  // namespace qb::Palvo
