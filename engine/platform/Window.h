#pragma once

#include "engine/render/Letterbox.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace eng {

class SdlInputSource;

struct WindowOptions {
  std::string title{};  // the game gives its own
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Ask for an OpenGL 3.3 core context. Without one the window still opens
  // (the reason is in glProblem()) and rendering goes to the null backend.
  bool openGL = true;
};

// The program's one SDL window and its GL context. It owns SDL's video and
// event subsystems while it lives, pumps SDL's events once a frame into the
// SDL input source and keeps its size up to date. Drawing is the renderer's.
class Window {
 public:
  // Opens the window, or returns null with the reason in one line: logged, and
  // in `error` when given (for the command line to print).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  // The SDL_GLContext, or null when there is none.
  void* glContext() const { return context_; }
  bool hasGL() const { return context_ != nullptr; }
  // Why there is no GL context (empty when there is one, or none was asked for).
  const std::string& glProblem() const { return glProblem_; }

  // In screen points, and in pixels (larger on high-density displays).
  glm::ivec2 size() const { return size_; }
  glm::ivec2 drawableSize() const { return drawable_; }
  // The shape the picture keeps (width over height; 0: none, the picture
  // fills the window) and where it sits in the drawable, in pixels. Input
  // reads positions relative to the picture, so the bars are off-screen.
  void set_pictureAspect(float aspect);
  const PixelRect& picture() const { return picture_; }
  // Dots per inch of the display the window is on; 0 when the system does not say.
  float displayDpi() const;

  bool fullscreen() const { return fullscreen_; }
  // False (and logged) when the system refuses.
  bool SetFullscreen(bool on);
  void SetTitle(const std::string& title);
  // 0 off, 1 every refresh, -1 adaptive; false without GL or when refused.
  bool SetSwapInterval(int interval);
  void SwapBuffers();

  // Where pumped input events go; its viewport follows the window. May be null.
  void AttachInput(SdlInputSource* input);
  // Reads every event SDL has waiting.
  void PumpEvents();
  // Whether the window has the keyboard focus (as last told by the system).
  bool focused() const { return focused_; }
  // The system's mouse pointer over the window.
  void SetCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }
  // Set once the window was closed or the program asked to quit; stays set.
  bool quitRequested() const { return quit_; }

 private:
  Window() = default;
  void UpdateSize();
  // Moves a pointer event's position from the window to the picture.
  void ToPicture(SDL_Event& event) const;
  // The picture's size in window points.
  glm::ivec2 PicturePoints() const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string glProblem_;
  glm::ivec2 size_{0};
  glm::ivec2 drawable_{0};
  bool fullscreen_ = false;
  bool quit_ = false;
  bool focused_ = true;
  bool cursorVisible_ = true;
  float pictureAspect_ = 0;
  PixelRect picture_;
  SdlInputSource* input_ = nullptr;
};

}  // namespace eng
