/*
 * Turns SDL events into a queue of engine input events and replays that queue into the input
 * state. HandleEvent translates each event as it arrives, so positions use the viewport known at
 * that moment, and Feed later applies the results in the same order. Mouse and finger positions go
 * through separate conversions, but both take their sizes from ViewportFor. Events with no engine
 * counterpart are dropped before they reach the queue.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

namespace eng {
namespace {

// SDL finger ids are only unique per touch device; fold the device in. The top
// bit stays clear so no finger can pass for the mouse's own touch.
std::int64_t FingerSource(SDL_TouchID device, SDL_FingerID finger) {
  // The product is taken first and the finger id is then mixed in with xor. Unsigned arithmetic
  // lets the product wrap around, where a signed overflow would be undefined. The same pair gives
  // the same source, which ties a finger's down, move and up events together.
  const auto mixed = static_cast<std::uint64_t>(device) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(finger);
  return static_cast<std::int64_t>(mixed & 0x7FFFFFFFFFFFFFFFull);
}

}  // namespace

// Stored as floats so that the division in MouseToPixels keeps fractions, such as a scale of 1.5.
// A window size of zero on either axis brings back the lookup per event.
void SdlInputSource::SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  viewport_.window = glm::vec2(windowSize);
  viewport_.drawable = glm::vec2(drawableSize);
}

// Only the stored window size decides whether the stored viewport is used, so its drawable size
// may still be zero and the callers check for that. An id that SDL no longer knows gives a
// viewport of zeros.
SdlInputSource::Viewport SdlInputSource::ViewportFor(std::uint32_t windowId) const {
  if (viewport_.window.x > 0 && viewport_.window.y > 0) return viewport_;
  Viewport v;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Without a drawable size, one point counts as one pixel.
    if (dw <= 0 || dh <= 0) {
      dw = w;
      dh = h;
    }
    v.window = {w, h};
    v.drawable = {dw, dh};
  }
  return v;
}

// With an 800x600 window and a 1600x1200 drawable the scale is 2. The bottom row, y = 599, becomes
// (600 - 1 - 599) * 2 = 0 and the top row, y = 0, becomes 1198.
glm::vec2 SdlInputSource::MouseToPixels(int x, int y, std::uint32_t windowId) const {
  const Viewport v = ViewportFor(windowId);
  // The flip and the scale both need the window size, so without one the position passes through
  // unchanged.
  if (v.window.x <= 0 || v.window.y <= 0) return {static_cast<float>(x), static_cast<float>(y)};
  const glm::vec2 scale = v.drawable.x > 0 && v.drawable.y > 0 ? v.drawable / v.window : glm::vec2(1.0f);
  return {static_cast<float>(x) * scale.x, (v.window.y - 1.0f - static_cast<float>(y)) * scale.y};
}

// SDL gives finger positions as fractions of the window with y growing downwards. On a 1600x1200
// drawable, (0.25, 0.25) becomes (400, 900).
glm::vec2 SdlInputSource::FingerToPixels(float x, float y, std::uint32_t windowId) const {
  const Viewport v = ViewportFor(windowId);
  const glm::vec2 size = v.drawable.x > 0 && v.drawable.y > 0 ? v.drawable : v.window;
  return {x * size.x, (1.0f - y) * size.y};
}

KeyCode SdlInputSource::TranslateKey(std::int32_t sdlKey) {
  // The range cases need KeyCode to list its letters, digits and function keys in unbroken runs
  // like SDL's: SDLK_c is two past SDLK_a and so becomes A + 2.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
  }
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
  }
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
  }
  switch (sdlKey) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button before the right one, so subtracting one from its value would swap
// the two.
int SdlInputSource::TranslateButton(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pending_.push_back(InputEvent::MouseMove(MouseToPixels(event.motion.x, event.motion.y, event.motion.windowID)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = TranslateButton(event.button.button);
      if (button < 0) break;
      // The move goes in first so that the press or release happens at the event's own position,
      // even when no motion event led up to it.
      pending_.push_back(InputEvent::MouseMove(MouseToPixels(event.button.x, event.button.y, event.button.windowID)));
      pending_.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseButtonDown(button)
                                                           : InputEvent::MouseButtonUp(button));
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      float notches = event.wheel.preciseY;
      // A flipped wheel reports the opposite sign, and negating it gives both kinds the same
      // direction. A purely horizontal scroll leaves zero and queues nothing.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0.0f) pending_.push_back(InputEvent::MouseWheel(notches));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const std::int64_t source = FingerSource(event.tfinger.touchId, event.tfinger.fingerId);
      const glm::vec2 at = FingerToPixels(event.tfinger.x, event.tfinger.y, event.tfinger.windowID);
      if (event.type == SDL_FINGERDOWN) {
        pending_.push_back(InputEvent::FingerDown(source, at));
      } else if (event.type == SDL_FINGERMOTION) {
        pending_.push_back(InputEvent::FingerMove(source, at));
      } else {
        pending_.push_back(InputEvent::FingerUp(source, at));
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats of a held key would otherwise look like fresh presses.
      if (event.key.repeat) break;
      const KeyCode key = TranslateKey(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      pending_.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys and buttons released in another window never reach us.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pending_.push_back(InputEvent::FocusLost());
      break;
    case SDL_QUIT:
      // The flag is visible at once through quitRequested, while the queued event waits for Feed.
      quit_ = true;
      pending_.push_back(InputEvent::Quit());
      break;
    default: break;
  }
}

// Apply must not lead back into HandleEvent, because growing the queue would invalidate this loop.
void SdlInputSource::Feed(InputState& state) {
  for (const InputEvent& event : pending_) state.Apply(event);
  pending_.clear();
}

}  // namespace eng
