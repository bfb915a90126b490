/*
 * Turns screen input into a floating virtual stick. Awake records the resting layout, Start
 * subscribes to InputManager, and OnInputEvent then drives everything: a down that hits the
 * joystick's own collider sets m_IsMoveStick, and move, swipe and up are ignored until it is set.
 * Finger positions are converted through the interface camera into the joystick's local space,
 * where MoveStick places knob and base. Each accepted input goes out through FireEvent, and its
 * position relative to the moves and resets decides which knob offset listeners see.
 */
#include "game/input/JoyStick2.h"

#include "game/core/events/Layers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {
glm::vec3 LocalOf(const eng::Image* image) { return image ? image->transform()->localPosition() : glm::vec3(0.0f); }

// Half the width stands in for a circle's radius: a rect 200 wide gives 100. A missing image or
// rect gives 0.
float HalfWidth(const eng::Image* image) {
  const eng::RectTransform* rt = image ? image->rectTransform() : nullptr;
  return rt ? rt->rect().width * 0.5f : 0.0f;
}
}  // namespace

eng::RectTransform* JoyStick2::rectTransform() const { return dynamic_cast<eng::RectTransform*>(transform()); }

void JoyStick2::SetLocal(eng::Image* image, const glm::vec3& local) {
  if (image) image->transform()->set_localPosition(local);
}

// The pose found here is the rest pose that every later reset and offset refers to, so nothing may
// move the knob, the base or the joystick before this runs. Radii and area are read once; resizing
// the rects afterwards does not change the limits in MoveStick.
void JoyStick2::Awake() {
  m_StickOriPos = m_StickPrePos = LocalOf(m_Stick.get());
  m_StickBgOriPos = m_StickBgPrePos = LocalOf(m_StickBg.get());
  m_StickRadius = HalfWidth(m_Stick.get());
  m_StickBgRadius = HalfWidth(m_StickBg.get());
  if (eng::RectTransform* rt = rectTransform()) {
    m_OriAnchoredPosition = rt->anchoredPosition();
    m_ScreenMoveArea = rt->rect();
  }
}

void JoyStick2::Start() { InputManager::Instance().RegisterInputEvent(InputListener()); }

void JoyStick2::OnDestroy() {
  // Destroyed while held: give the others their input back.
  if (m_IsMoveStick) {
    m_IsMoveStick = false;
    InputManager::Instance().ResumeAllEventExcept();
  }
  InputManager::Instance().UnRegisterInputEvent(InputListener());
}

// Two lists are kept: OnJoyStickEvent holds the delegates that get called, m_EventDelegates those
// that were registered. The clean-up handed to EndWithReceiver takes the delegate out of both, and
// it holds a Ref instead of a bare pointer so that it does nothing once the joystick is gone.
void JoyStick2::RegisterJoyStickEvent(const Delegate& eventFunc) {
  if (!eventFunc) return;
  AddUnique(m_EventDelegates, eventFunc);
  // One taken out of the callback earlier may come back.
  if (OnJoyStickEvent.Contains(eventFunc)) return;
  OnJoyStickEvent.Add(eventFunc);
  eng::Ref<JoyStick2> self(this);
  EndWithReceiver(eventFunc, [self](const Delegate& d) {
    if (JoyStick2* stick = self.get()) {
      stick->UnRegisterJoyStickEvent(d);
      RemoveAll(stick->m_EventDelegates, d);
    }
  });
}

void JoyStick2::UnRegisterJoyStickEvent(const Delegate& eventFunc) {
  if (!eventFunc) return;
  OnJoyStickEvent.Remove(eventFunc);
}

eng::Camera* JoyStick2::UICamera() {
  if (eng::Camera* cached = m_UICamera.get()) return cached;
  eng::GameObject* holder = eng::GameObject::Find(kUICameraName);
  m_UICamera = holder ? holder->GetComponent<eng::Camera>() : nullptr;
  if (!m_UICamera) {
    // Static, so the warning appears once for all joysticks together, while the search itself is
    // repeated on every call until a camera turns up.
    static bool reported = false;
    if (!reported) eng::Log::Warning(std::string("JoyStick2: no camera on \"") + kUICameraName + "\"");
    reported = true;
  }
  return m_UICamera.get();
}

bool JoyStick2::HitsSelf(const glm::vec3& screenPos) {
  eng::Camera* camera = UICamera();
  if (!camera) return false;
  const eng::Ray ray = camera->ScreenPointToRay(screenPos);
  eng::RaycastHit hit;
  // The layer number becomes a one-bit mask, so colliders on other layers cannot block the touch.
  const std::uint32_t guiOnly = 1u << GameLayer::GUI;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, eng::Physics::kInfinity, guiOnly, hit)) return false;
  // Hitting something on the GUI layer is not enough: the collider must sit on this very object,
  // not on a child or another control.
  return hit.collider && hit.collider->gameObject() == gameObject();
}

// Only x and y change, so the joystick keeps its depth. If the parent is not a rectangle or the
// conversion fails, it stays where it is, and the press still counts.
void JoyStick2::FollowFinger(const glm::vec3& screenPos) {
  auto* parent = dynamic_cast<eng::RectTransform*>(transform()->parent());
  if (!parent) return;
  glm::vec2 local;
  if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, glm::vec2(screenPos), UICamera(), local))
    return;
  // The joystick's pivot goes under the finger, wherever its anchors are.
  glm::vec3 p = transform()->localPosition();
  p.x = local.x;
  p.y = local.y;
  transform()->set_localPosition(p);
}

// Undoes FollowFinger by restoring the anchored position saved in Awake. Knob and base are
// separate and are reset by the caller.
void JoyStick2::ReleaseStick() {
  if (eng::RectTransform* rt = rectTransform()) rt->set_anchoredPosition(m_OriAnchoredPosition);
}

void JoyStick2::OnInputEvent(const InputManager::EventArg& arg) {
  if (OnJoyStickEvent.empty()) return;
  using Screen = InputManager::EventType;
  switch (arg.eventType) {
    case Screen::ScreenDown:
      if (!HitsSelf(arg.pos)) return;
      m_IsMoveStick = true;
      // Sent before the joystick jumps under the finger, so listeners are told of the press while
      // it is still in its resting place.
      FireEvent(arg, EventType::ControlDown);
      FollowFinger(arg.pos);
      InputManager::Instance().PauseAllEventExcept(InputListener());
      break;
    case Screen::ScreenMove:
      if (!m_IsMoveStick) return;
      // The knob moves before the event goes out, so ControlMove carries the new offset.
      MoveStick(arg);
      FireEvent(arg, EventType::ControlMove);
      break;
    case Screen::ScreenUp:
      if (!m_IsMoveStick) return;
      ReleaseStick();
      // Must come before the knob is reset below: FireEvent reads the knob's current position, so
      // ControlUp still reports the last displacement. After the reset it would report zero.
      FireEvent(arg, EventType::ControlUp);
      m_IsMoveStick = false;
      SetLocal(m_Stick.get(), m_StickOriPos);
      SetLocal(m_StickBg.get(), m_StickBgOriPos);
      // Pairs with the pause made on ScreenDown; OnDestroy does the same for a stick that is
      // destroyed while held.
      InputManager::Instance().ResumeAllEventExcept();
      break;
    case Screen::ScreenSwipe:
      if (!m_IsMoveStick) return;
      FireEvent(arg, EventType::ControlSwipe);
      break;
    default:
      break;
  }
}

void JoyStick2::FireEvent(const InputManager::EventArg& arg, EventType type) {
  EventArg out;
  out.eventType = type;
  out.pos = arg.pos;
  out.offset = arg.offset;
  out.stickOffset = LocalOf(m_Stick.get()) - m_StickOriPos;
  out.scale = arg.scale;
  OnJoyStickEvent.Invoke(out);
}

// Works from the base's rest position, not its current one, so each call depends only on the
// finger and not on earlier moves. With a base radius of 100 and a knob radius of 40, the knob has
// 60 units of free travel before the base has to follow.
void JoyStick2::MoveStick(const InputManager::EventArg& arg) {
  const glm::vec3 p = ScreenPosToLocalPos(arg.pos);
  const glm::vec3 v = p - m_StickBgOriPos;
  const float distance = glm::length(v);
  const float free = m_StickBgRadius - m_StickRadius;
  // The zero test matters when the knob is larger than the base: free is then negative, and a
  // finger exactly at the centre would otherwise lead to a division by zero below.
  if (distance <= free || distance == 0.0f) {
    SetLocal(m_Stick.get(), p);
    SetLocal(m_StickBg.get(), m_StickBgOriPos);
  } else {
    const glm::vec3 direction = v / distance;
    // The base shifts by just the excess, leaving the knob at its inner edge. With 60 free and the
    // finger at 150, the base moves 90 and the knob stays 60 from its centre.
    const glm::vec3 b = m_StickBgOriPos + direction * (distance - free);
    const glm::vec3 a = b - m_StickBgOriPos;
    const float half = m_ScreenMoveArea.width * 0.5f;
    // The base's outer edge must stay within half the area's width. For a half of 200, a shift of
    // 90 plus radius 100 fits; a shift of 120 does not, and the knob stops at 160 and the base at
    // 100, still 60 apart.
    if (half >= glm::length(a) + m_StickBgRadius) {
      SetLocal(m_Stick.get(), p);
      SetLocal(m_StickBg.get(), b);
    } else {
      // The base has reached the edge of the area: both stop there.
      SetLocal(m_Stick.get(), m_StickBgOriPos + direction * (half - m_StickRadius));
      SetLocal(m_StickBg.get(), m_StickBgOriPos + direction * (half - m_StickBgRadius));
    }
  }
  m_StickPrePos = LocalOf(m_Stick.get());
  m_StickBgPrePos = LocalOf(m_StickBg.get());
}

// Without a camera the result is the local origin, which callers cannot tell from a real touch
// there.
glm::vec3 JoyStick2::ScreenPosToLocalPos(const glm::vec3& screenPos) {
  eng::Camera* camera = UICamera();
  if (!camera) return glm::vec3(0.0f);
  // Unproject at the joystick's own depth so the point lies on its plane.
  const float depth = camera->WorldToScreenPoint(transform()->position()).z;
  const glm::vec3 world = camera->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
  glm::vec3 local = transform()->InverseTransformPoint(world);
  local.z = 0.0f;
  return local;
}

glm::vec3 JoyStick2::LocalPosToScreenPos(const glm::vec3& localPos) {
  eng::Camera* camera = UICamera();
  if (!camera) return glm::vec3(0.0f);
  return camera->WorldToScreenPoint(transform()->TransformPoint(localPos));
}

}  // namespace qb
