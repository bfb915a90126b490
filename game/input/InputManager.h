#pragma once

#include "game/core/events/Singleton.h"
#include "game/input/EventDelegate.h"

#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class GameObject;
}

namespace qb {

// Turns one finger on the screen into screen events (down, move, up, swipe)
// for any number of listeners, the orbit camera and the joystick among them.
// One listener can take the input for itself for a while (the joystick while
// it is held). Lives for the whole run; the application object steps it
// every frame.
class InputManager : public Singleton<InputManager> {
 public:
  enum class InputPhase { Down = 0, Move = 1, Hold = 2, Up = 3, Zoom = 4, Cancel = 5 };
  enum class EventType { None = 0, ScreenDown = 1, ScreenMove = 2, ScreenUp = 3, ScreenSwipe = 4, Zoom = 5 };

  struct EventArg {
    EventType eventType = EventType::None;
    // Screen pixels; in inches (divided by the screen's dots per inch) for
    // ScreenUp and ScreenSwipe.
    glm::vec3 pos{0.0f};
    // Pixels moved since the last event.
    glm::vec3 offset{0.0f};
    float scale = 0.0f;
  };
  using Delegate = EventDelegate<EventArg>;

  // All zero, type None: the event before the first touch.
  static const EventArg s_DefaultEventArg;
  // A release this far (in inches) from the swipe start is a swipe.
  static constexpr float kSwipeInches = 0.1f;

  // Every listener not paused. Listeners are added and removed through the
  // calls below, never here.
  EventCallback<EventArg> OnInputEvent;

  // Adds a listener unless it is registered already.
  void RegisterInputEvent(const Delegate& eventFunc);
  // Takes a listener out of the list, the callback and the paused list.
  void UnRegisterInputEvent(const Delegate& eventFunc);
  // Every registered listener but `eventFunc` stops hearing events until
  // ResumeAllEventExcept.
  void PauseAllEventExcept(const Delegate& eventFunc);
  void ResumeAllEventExcept();

  // Once a frame: reads the touches while anyone listens.
  void Update();
  void CheckInput(const glm::vec3& position, const glm::vec3& offset, InputPhase phase, float scale = 0.0f);
  void UpdateTouchInput();
  // Desktop readers; nothing steps them, a desktop mouse already arrives as the touch.
  void UpdateMouseInput();
  void UpdateKeyboardInput();
  // Makes the "GUI/JoyStick" template under the scene object "FormRoot",
  // inactive. Null (logged by the loader) when the template is missing.
  eng::GameObject* InitJoyStick();

  bool IsRegistered(const Delegate& eventFunc) const;
  bool IsPaused(const Delegate& eventFunc) const;
  int listenerCount() const { return static_cast<int>(m_EventDelegates.size()); }
  const EventArg& currentEvent() const { return m_EventArg; }

  // Forgets every listener and the touch being followed: a fresh start for a
  // test or a restarted game.
  void Reset();

 private:
  friend class Singleton<InputManager>;
  InputManager() = default;

  void Send();

  std::vector<Delegate> m_EventDelegates;
  std::vector<Delegate> m_PauseEventDelegates;
  bool m_IsKeyboardMove = false;
  EventArg m_EventArg = s_DefaultEventArg;
  glm::vec3 m_TouchBeginPos{0.0f};
  float m_TouchBeginTime = 0.0f;
  float m_SwipeDetectTime = 0.13f;
  float m_TimeInterval = 0.0f;
};

}  // namespace qb
