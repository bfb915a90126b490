#pragma once

#include "game/input/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qb::test {

inline constexpr float kDt = 1.0f / 60.0f;

inline const char* Name(InputManager::EventType type) {
  switch (type) {
    case InputManager::EventType::None: return "None";
    case InputManager::EventType::ScreenDown: return "ScreenDown";
    case InputManager::EventType::ScreenMove: return "ScreenMove";
    case InputManager::EventType::ScreenUp: return "ScreenUp";
    case InputManager::EventType::ScreenSwipe: return "ScreenSwipe";
    case InputManager::EventType::Zoom: return "Zoom";
  }
  return "?";
}

}  // namespace qb::test

namespace qb {
// Readable failures for lists of event types.
inline void PrintTo(InputManager::EventType type, std::ostream* os) { *os << test::Name(type); }
}  // namespace qb

namespace qb::test {

// Steps InputManager once a frame, as the application object does.
class InputStepper : public eng::Component {
 public:
  std::function<void()> step = [] { InputManager::Instance().Update(); };
  void Update() override { step(); }
};

// Writes what it hears into a shared log as "<label>:<event>".
class ScreenListener {
 public:
  ScreenListener(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(log) {}

  void OnScreen(const InputManager::EventArg& arg) {
    events.push_back(arg);
    log_.push_back(label_ + ":" + Name(arg.eventType));
  }
  InputManager::Delegate delegate() { return {this, &ScreenListener::OnScreen}; }

  std::vector<InputManager::EventArg> events;

 private:
  std::string label_;
  std::vector<std::string>& log_;
};

// A fixed-step engine whose input comes from a script, with InputManager
// fresh for each test and stepped every frame.
class InputFixture : public ::testing::Test {
 protected:
  explicit InputFixture(eng::EngineOptions options = {}) : engine(options) {
    InputManager::Instance().Reset();
    engine.AddHook(eng::FramePhase::Input, [this] { script.BeginFrame(state, kDt); });
    stepper = eng::GameObject::Create("App")->AddComponent<InputStepper>();
  }
  ~InputFixture() override { InputManager::Instance().Reset(); }

  void Run(int frames) { engine.RunFrames(frames); }
  // Runs until the script has fed everything, then one more frame.
  void RunScript(int limit = 600) {
    for (int i = 0; i < limit && !script.finished(); ++i) engine.RunFrame();
    engine.RunFrame();
  }

  eng::Engine engine;
  eng::InputState state;
  eng::ScriptedInput script;
  eng::InputScope scope{state};
  InputStepper* stepper = nullptr;
  std::vector<std::string> log;
};

}  // namespace qb::test
