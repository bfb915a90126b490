#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

union SDL_Event;

namespace eng {

// Input from SDL: the window hands it every event it pumps (HandleEvent), and
// the frame's events reach the state at the next BeginFrame. Mouse positions
// are turned into drawable pixels from the bottom-left; fingers likewise.
// Mouse events SDL makes up from touches are dropped, since InputState makes
// its own from the real fingers.
class SdlInputSource final : public InputSource {
 public:
  void HandleEvent(const SDL_Event& event);

  // The window's size in screen points and its drawable size in pixels (they
  // differ on high-density displays). Until set, each event's window is asked.
  void SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  bool quitRequested() const { return quit_; }

  // The key an SDL key code stands for, or KeyCode::None.
  static KeyCode TranslateKey(std::int32_t sdlKey);
  // 0 left, 1 right, 2 middle; -1 for the others.
  static int TranslateButton(std::uint8_t sdlButton);

 protected:
  void Feed(InputState& state) override;

 private:
  struct Viewport {
    glm::vec2 window{0.0f};
    glm::vec2 drawable{0.0f};
  };
  Viewport ViewportFor(std::uint32_t windowId) const;
  glm::vec2 MouseToPixels(int x, int y, std::uint32_t windowId) const;
  glm::vec2 FingerToPixels(float x, float y, std::uint32_t windowId) const;

  std::vector<InputEvent> pending_;
  Viewport viewport_;
  bool quit_ = false;
};

}  // namespace eng
