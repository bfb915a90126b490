/*
 * Follows one finger from press to release and sends what it does to the registered listeners.
 * Update reads the touch, CheckInput turns each phase into events by filling the shared
 * m_EventArg, and Send hands out a copy. Registered listeners are kept in one list, those that
 * currently hear events in OnInputEvent, and those silenced by a pause in a third, so a pause can
 * be undone without registering again.
 */
#include "game/input/InputManager.h"

#include "game/core/services/Utils.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qb {

const InputManager::EventArg InputManager::s_DefaultEventArg{};

namespace {
// Some devices report no density; count them as an ordinary phone screen
// rather than dividing by zero.
constexpr float kFallbackDpi = 160.0f;

// Makes distances independent of screen density: 320 pixels at 160 dots per inch are 2 inches. The
// comparison is written so that a NaN density also takes the fallback. The z part is passed
// through unscaled.
glm::vec3 ToInches(const glm::vec3& pixels) {
  float dpi = eng::Screen::dpi();
  if (!(dpi > 0.0f)) dpi = kFallbackDpi;
  return {pixels.x / dpi, pixels.y / dpi, pixels.z};
}

bool Contains(const std::vector<InputManager::Delegate>& list, const InputManager::Delegate& d) {
  return std::find(list.begin(), list.end(), d) != list.end();
}
}  // namespace

void InputManager::RegisterInputEvent(const Delegate& eventFunc) {
  if (!AddUnique(m_EventDelegates, eventFunc)) return;
  OnInputEvent.Add(eventFunc);
  // The cleanup looks the manager up through Instance, so nothing has to be captured.
  EndWithReceiver(eventFunc, [](const Delegate& d) { Instance().UnRegisterInputEvent(d); });
}

void InputManager::UnRegisterInputEvent(const Delegate& eventFunc) {
  if (!eventFunc) return;
  RemoveAll(m_EventDelegates, eventFunc);
  while (OnInputEvent.Contains(eventFunc)) OnInputEvent.Remove(eventFunc);
  // A listener that leaves while paused must not come back on resume.
  RemoveAll(m_PauseEventDelegates, eventFunc);
}

// Paused listeners stay registered and only leave the callback. A null listener pauses nothing. If
// `eventFunc` was itself silenced by an earlier pause, this call does not bring it back, and a
// listener registered during the pause hears events at once.
void InputManager::PauseAllEventExcept(const Delegate& eventFunc) {
  if (!eventFunc) return;
  for (const Delegate& d : m_EventDelegates) {
    if (d == eventFunc) continue;
    OnInputEvent.Remove(d);
    // Pausing twice must not make a listener hear everything twice on resume.
    AddUnique(m_PauseEventDelegates, d);
  }
}

void InputManager::ResumeAllEventExcept() {
  std::vector<Delegate> paused;
  // The paused list is emptied before anyone is put back, so the next pause starts from a clean
  // list.
  paused.swap(m_PauseEventDelegates);
  for (const Delegate& d : paused) {
    // Resumed listeners join at the end, so they are called after the one that kept the input. The
    // check avoids adding one that is already being called.
    if (!OnInputEvent.Contains(d)) OnInputEvent.Add(d);
  }
}

bool InputManager::IsRegistered(const Delegate& eventFunc) const { return Contains(m_EventDelegates, eventFunc); }

bool InputManager::IsPaused(const Delegate& eventFunc) const { return Contains(m_PauseEventDelegates, eventFunc); }

// Cleanups already handed to listening components are not withdrawn; when one runs later and its
// listener is no longer registered, it finds nothing to remove.
void InputManager::Reset() {
  OnInputEvent.Clear();
  m_EventDelegates.clear();
  m_PauseEventDelegates.clear();
  m_IsKeyboardMove = false;
  m_EventArg = s_DefaultEventArg;
  m_TouchBeginPos = glm::vec3(0.0f);
  m_TouchBeginTime = 0.0f;
  m_TimeInterval = 0.0f;
}

void InputManager::Update() {
  // With nobody listening, touches are not followed at all, so a listener added in mid-touch can
  // get a move without the ScreenDown before it.
  if (!OnInputEvent.empty()) UpdateTouchInput();
}

void InputManager::Send() {
  // Listeners get their own copy: one of them may start another event.
  const EventArg arg = m_EventArg;
  OnInputEvent.Invoke(arg);
}

// The one place where phases become events. Positions come in as pixels, and m_EventArg keeps its
// values between calls, so each case sets only the fields it changes.
void InputManager::CheckInput(const glm::vec3& position, const glm::vec3& offset, InputPhase phase, float scale) {
  switch (phase) {
    case InputPhase::Down:
      m_TouchBeginPos = position;
      m_TouchBeginTime = static_cast<float>(eng::Time::time());
      m_TimeInterval = 0.0f;
      m_EventArg.eventType = EventType::ScreenDown;
      m_EventArg.pos = position;
      Send();
      break;
    case InputPhase::Move:
      m_EventArg.eventType = EventType::ScreenMove;
      m_EventArg.pos = position;
      m_EventArg.offset = offset;
      Send();
      [[fallthrough]];
    case InputPhase::Hold:
      // The swipe start trails the finger by about the swipe window, moving
      // or not, so a finger that stops before lifting is no swipe.
      m_TimeInterval += eng::Time::deltaTime();
      // With frames of 0.02 seconds the sum passes 0.13 on the seventh, at 0.14, and the swipe
      // start jumps to the finger's current place.
      if (m_TimeInterval > m_SwipeDetectTime) {
        m_TouchBeginPos = position;
        m_TimeInterval = 0.0f;
        m_TouchBeginTime = static_cast<float>(eng::Time::time());
      }
      break;
    case InputPhase::Up: {
      // From here the stored start is in inches, not pixels, until a later press or move sets it
      // again.
      m_TouchBeginPos = ToInches(m_TouchBeginPos);
      const glm::vec3 end = ToInches(position);
      const glm::vec2 travel(end.x - m_TouchBeginPos.x, end.y - m_TouchBeginPos.y);
      m_EventArg.pos = end;
      m_EventArg.offset = offset;
      // A swipe sends two events, ScreenSwipe and then ScreenUp, so listeners waiting only for the
      // release still get it. At 160 dots per inch, 20 pixels from the trailing start make 0.125
      // inches, which is a swipe; 10 pixels make 0.0625, which is not.
      if (glm::length(travel) > kSwipeInches) {
        m_EventArg.eventType = EventType::ScreenSwipe;
        Send();
      }
      m_EventArg.eventType = EventType::ScreenUp;
      Send();
      break;
    }
    case InputPhase::Zoom:
      m_EventArg.eventType = EventType::Zoom;
      m_EventArg.pos = position;
      m_EventArg.offset = offset;
      m_EventArg.scale = scale;
      Send();
      break;
    // Sends nothing and leaves the state as it was; the touch reader reports a cancelled touch as
    // Up instead.
    case InputPhase::Cancel:
      break;
  }
}

void InputManager::UpdateTouchInput() {
  // Two fingers are a gesture this kit does not read.
  if (eng::Input::touchCount() != 1) return;
  const eng::Touch touch = eng::Input::GetTouch(0);
  const glm::vec3 position(touch.position, 0.0f);
  switch (touch.phase) {
    case eng::TouchPhase::Began:
      m_TouchBeginPos = position;
      CheckInput(position, glm::vec3(0.0f), InputPhase::Down);
      break;
    case eng::TouchPhase::Moved:
      CheckInput(position, glm::vec3(touch.deltaPosition, 0.0f), InputPhase::Move);
      break;
    case eng::TouchPhase::Stationary:
      CheckInput(position, glm::vec3(0.0f), InputPhase::Hold);
      break;
    case eng::TouchPhase::Ended:
    // A touch taken away by the system ends like a lifted finger, so a listener that began
    // something on ScreenDown is told to finish it.
    case eng::TouchPhase::Canceled:
      CheckInput(position, glm::vec3(0.0f), InputPhase::Up);
      break;
  }
}

void InputManager::UpdateMouseInput() {
  const glm::vec3 mouse = eng::Input::mousePosition();
  if (eng::Input::GetMouseButtonDown(0)) {
    m_TouchBeginPos = mouse;
    CheckInput(mouse, glm::vec3(0.0f), InputPhase::Down);
  } else if (eng::Input::GetMouseButtonUp(0)) {
    CheckInput(mouse, glm::vec3(0.0f), InputPhase::Up);
    // Back to type None, which the branch below tests, so a held button counts only after a new
    // press. It also drops the position in inches that ScreenUp left behind.
    m_EventArg = s_DefaultEventArg;
  } else if (m_EventArg.eventType != EventType::None && eng::Input::GetMouseButton(0)) {
    if (Utils::CheckPointHaveMoved(mouse, m_TouchBeginPos)) {
      // The offset is the step since the last event's position, while the moved test above
      // compares with the swipe start.
      CheckInput(mouse, mouse - m_EventArg.pos, InputPhase::Move);
    } else {
      CheckInput(mouse, glm::vec3(0.0f), InputPhase::Hold);
    }
  }
}

void InputManager::UpdateKeyboardInput() {
  const float horizontal = eng::Input::GetAxis("Horizontal");
  const float vertical = eng::Input::GetAxis("Vertical");
  if (horizontal != 0.0f || vertical != 0.0f) {
    // Remembers that the keys were moving, so that letting go sends a single Up and idle frames
    // send nothing.
    m_IsKeyboardMove = true;
    // The offset carries the two axis values here, not a distance in pixels.
    CheckInput(m_EventArg.pos, glm::vec3(horizontal, vertical, 0.0f), InputPhase::Move);
  } else if (m_IsKeyboardMove) {
    m_IsKeyboardMove = false;
    CheckInput(m_EventArg.pos, glm::vec3(0.0f), InputPhase::Up);
  }
  const float scroll = eng::Input::GetAxis("Mouse ScrollWheel");
  if (scroll != 0.0f) CheckInput(m_EventArg.pos, glm::vec3(0.0f), InputPhase::Zoom, scroll);
}

eng::GameObject* InputManager::InitJoyStick() {
  eng::GameObject* asset = eng::Resources::Load<eng::GameObject>("GUI/JoyStick");
  if (!asset) return nullptr;
  // Without a "FormRoot" object the joystick is still made, just without a parent.
  eng::GameObject* root = eng::GameObject::Find("FormRoot");
  eng::GameObject* joyStick = eng::Instantiate(asset, root ? root->transform() : nullptr);
  if (!joyStick) return nullptr;
  joyStick->transform()->set_localScale(glm::vec3(1.0f));
  // Handed over hidden; the caller has to activate it to show it.
  joyStick->SetActive(false);
  return joyStick;
}

}  // namespace qb
