#pragma once

#include "ScreenTaps.h"
#include "tests/engine/ui/UiTestSupport.h"

#include "game/kits/KitComponents.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace qb::test {

// A 1280x720 canvas with the event system reading the engine's input and a
// scripted finger, for the UI kits: buttons made here are pressed by taps,
// never by calling their handlers.
class UiKitStage : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterKitComponents();
    canvas = eng::test::MakeCanvas();
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  }

  eng::RectTransform* MakeRect(const char* name, eng::Transform* parent, glm::vec2 at, glm::vec2 size) {
    return eng::test::MakeRect(name, parent ? parent : canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                               at, size);
  }

  eng::Button* MakeButton(const char* name, eng::Transform* parent, glm::vec2 at, glm::vec2 size = {120, 80}) {
    eng::GameObject* object = MakeRect(name, parent, at, size)->gameObject();
    object->AddComponent<eng::Image>()->raycastTarget = true;
    return object->AddComponent<eng::Button>();
  }

  // Taps the object and lets the click and what follows it run.
  void Tap(const eng::GameObject& object, int frames = 4) {
    ASSERT_TRUE(TapObject(finger.script, object)) << object.name();
    engine.RunFrames(frames);
  }

  eng::Engine engine{eng::test::ScreenOf(1280, 720)};
  ScreenInput finger{engine};
  eng::Canvas* canvas = nullptr;
};

}  // namespace qb::test
