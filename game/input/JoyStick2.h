#pragma once

#include "game/input/EventDelegate.h"
#include "game/input/InputManager.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class Camera;
class Image;
class RectTransform;
}  // namespace eng

namespace qb {

// The on-screen virtual stick ("GUI/JoyStick"): a base and a knob, both
// children of the joystick's own rectangle, which sits on the "GUI" layer with
// a collider. A finger that goes down on it moves the joystick under the
// finger and takes the screen input for itself until it lifts; the knob
// follows the finger, dragging the base along inside the joystick's area.
// It listens to InputManager from its first activation until destroyed and
// tells its own listeners what the stick did.
class JoyStick2 : public eng::Component {
 public:
  enum class EventType { None = 0, ControlDown = 1, ControlMove = 2, ControlUp = 3, ControlSwipe = 4 };

  struct EventArg {
    EventType eventType = EventType::None;
    glm::vec3 pos{0.0f};
    glm::vec3 offset{0.0f};
    // The knob's displacement from its rest position, in the joystick's local units.
    glm::vec3 stickOffset{0.0f};
    float scale = 0.0f;
  };
  using Delegate = EventDelegate<EventArg>;

  // The name of the scene object whose camera draws the interface.
  static constexpr const char* kUICameraName = "UICamera";

  JoyStick2() = default;

  EventCallback<EventArg> OnJoyStickEvent;
  std::vector<Delegate> m_EventDelegates;
  eng::Ref<eng::Image> m_Stick;
  eng::Ref<eng::Image> m_StickBg;
  eng::Rect m_ScreenMoveArea;
  glm::vec3 m_StickOriPos{0.0f};
  glm::vec3 m_StickBgOriPos{0.0f};
  glm::vec3 m_StickPrePos{0.0f};
  glm::vec3 m_StickBgPrePos{0.0f};
  float m_StickRadius = 0.0f;
  float m_StickBgRadius = 0.0f;
  bool m_IsMoveStick = false;
  glm::vec2 m_OriAnchoredPosition{0.0f};

  void RegisterJoyStickEvent(const Delegate& eventFunc);
  // Stops calling `eventFunc`; it stays in the list.
  void UnRegisterJoyStickEvent(const Delegate& eventFunc);

  // Its InputManager listener.
  void OnInputEvent(const InputManager::EventArg& arg);
  void FireEvent(const InputManager::EventArg& arg, EventType type);
  void MoveStick(const InputManager::EventArg& arg);
  // Screen pixels to the joystick's local space, on its own plane (z = 0).
  glm::vec3 ScreenPosToLocalPos(const glm::vec3& screenPos);
  glm::vec3 LocalPosToScreenPos(const glm::vec3& localPos);

  // The listener it registers with InputManager.
  InputManager::Delegate InputListener() { return {this, &JoyStick2::OnInputEvent}; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::RectTransform* rectTransform() const;
  // The interface camera, found by name once and again if it goes away.
  eng::Camera* UICamera();
  bool HitsSelf(const glm::vec3& screenPos);
  void FollowFinger(const glm::vec3& screenPos);
  void ReleaseStick();
  static void SetLocal(eng::Image* image, const glm::vec3& local);

  eng::Ref<eng::Camera> m_UICamera;
};

}  // namespace qb
