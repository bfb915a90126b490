#pragma once

#include <string>

namespace eng {
class Button;
class Engine;
class PausableClock;
class Window;
}  // namespace eng

namespace qb {

class Form;
class Settings;

// What a desktop window adds to playing: the mouse pointer shows on screens
// and hides in a fight, where the crosshair is the pointer; Esc presses the
// current screen's back button; F11 and Alt+Enter switch fullscreen; the game
// holds (its clocks and its sound) while the window is in the background; the
// picture keeps the shape the window opened with. The runner makes one for a
// windowed run once the window is open and steps it every frame, right after
// the window's events are read; it lives as long as the runner's engine.
class DesktopPlay {
 public:
  // Takes over the engine's frame clock (to hold it), gives the window and
  // renderer the picture's shape, opens the sound device and lets the
  // settings switch the window to fullscreen.
  DesktopPlay(eng::Engine& engine, eng::Window& window, Settings& settings);
  ~DesktopPlay();
  DesktopPlay(const DesktopPlay&) = delete;
  DesktopPlay& operator=(const DesktopPlay&) = delete;

  void Step();

  // Held because the window lost focus.
  bool paused() const;
  // The crosshair is what the player points with: the game screen is on
  // top and its aim is showing.
  static bool InFight();
  // The open screen on top (the tips layer's over the main one's), or null.
  static Form* TopScreen();
  // The top screen's back (or close) button when it shows one that can be
  // pressed; null otherwise.
  static eng::Button* BackButton();

 private:
  void SetPaused(bool paused);
  void ToggleFullscreen();

  eng::Engine& engine_;
  eng::Window& window_;
  Settings& settings_;
  eng::PausableClock* clock_ = nullptr;
};

}  // namespace qb
