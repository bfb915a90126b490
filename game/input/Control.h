#pragma once

#include "game/input/EventDelegate.h"

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace qb {

// Direction presses, long presses and a fire command as events: from the
// arrow keys and W, A, S, D every frame, or from on-screen buttons bound to
// its OnUpDown, OnUpUp, ..., OnFire by name. One direction is held at a time;
// holding it longer than `delay` makes it a long press.
class Control : public eng::Component {
 public:
  enum class DirectionType { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
  enum class EventType { Click = 0, LongPressing = 1, LongPressEnd = 2, Fire = 3 };

  struct EventArg {
    DirectionType directionType = DirectionType::None;
    EventType eventType = EventType::Click;
    // The direction as a unit grid vector.
    glm::ivec3 pos{0};
  };
  using Delegate = EventDelegate<EventArg>;

  Control() = default;

  EventCallback<EventArg> OnInputEvent;
  std::vector<Delegate> m_EventDelegates;
  bool isDown = false;
  bool isLongPressing = false;
  float downTime = 0.0f;
  // Seconds a direction is held before it counts as a long press.
  float delay = 0.2f;
  DirectionType directionType = DirectionType::None;
  EventArg eventArg;
  glm::ivec3 posChange{0};

  static glm::ivec3 UnitVector(DirectionType direction);

  void RegisterInputEvent(const Delegate& eventFunc);
  void UnRegisterInputEvent(const Delegate& eventFunc);

  // Starts holding `direction` unless one is held already.
  void DownEvent(DirectionType direction);
  // Ends holding `direction` if it is the one held: a click, or the end of a long press.
  void UpEvent(DirectionType direction);
  void OnFire();
  void OnUpDown() { PressDirection(DirectionType::Up); }
  void OnUpUp() { UpEvent(DirectionType::Up); }
  void OnDownDown() { PressDirection(DirectionType::Down); }
  void OnDownUp() { UpEvent(DirectionType::Down); }
  void OnLeftDown() { PressDirection(DirectionType::Left); }
  void OnLeftUp() { UpEvent(DirectionType::Left); }
  void OnRightDown() { PressDirection(DirectionType::Right); }
  void OnRightUp() { UpEvent(DirectionType::Right); }

  void Update() override;

 private:
  void PressDirection(DirectionType direction);
  void ReadKeys();
  void Send(DirectionType direction, EventType type, const glm::ivec3& pos);
};

}  // namespace qb
