/*
 * Opens an SDL window, with an OpenGL context if asked for and available, and keeps three sizes in
 * step: window points, drawable pixels and the letterboxed picture. UpdateSize derives them
 * together and passes the picture's size to the attached input; opening, a new aspect, a full
 * screen switch and size events all lead to it. PumpEvents drains SDL's queue, notes quit and
 * focus, and shifts pointer events into picture coordinates before handing them on.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <cmath>

namespace eng {
namespace {

// SDL counts the users of each subsystem, so every successful init with this mask needs one quit
// with the same mask.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr const char* kNoDisplay = "no display available (set DISPLAY or use --headless)";

bool HeadlessDriver(const char* name) {
  return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
}

// SDL_GetHint also sees the environment variable of the same name, so a driver chosen there counts
// as asked for.
bool ChoseHeadlessDriver() { return HeadlessDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER)); }

// Returns null so that Open can report and leave in one statement.
std::unique_ptr<Window> Fail(const std::string& reason, std::string* error) {
  Log::Error(reason);
  if (error) *error = reason;
  return nullptr;
}

void SetGLAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // UI masks draw through the stencil.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (options.width <= 0 || options.height <= 0) {
    return Fail("window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                    " is not a size",
                error);
  }
  // The mouse makes its own touch in InputState; SDL's would be a second one.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    return Fail(std::string(kNoDisplay) + ": " + SDL_GetError(), error);
  }
  // With no display SDL falls back to drivers that show nothing; a window no
  // one can see is only wanted when asked for by name (tests, screenshots).
  if (!ChoseHeadlessDriver() && HeadlessDriver(SDL_GetCurrentVideoDriver())) {
    // No Window exists yet whose destructor would do this.
    SDL_QuitSubSystem(kSubsystems);
    return Fail(kNoDisplay, error);
  }

  // The constructor is private, so make_unique cannot reach it. From here on, each early return
  // releases everything through the destructor.
  std::unique_ptr<Window> window(new Window());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;

  if (options.openGL) {
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SetGLAttributes();
    window->window_ = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height,
                                       flags | SDL_WINDOW_OPENGL);
    if (!window->window_) {
      window->glProblem_ = std::string("no OpenGL window: ") + SDL_GetError();
    }
  }
  // Reached with no window either when GL was not asked for or when the GL window failed; the
  // second try leaves out the OpenGL flag.
  if (!window->window_) {
    window->window_ = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
  }
  if (!window->window_) {
    // The destructor gives the subsystems back.
    return Fail(std::string("could not open a window: ") + SDL_GetError(), error);
  }

  if (options.openGL && window->glProblem_.empty()) {
    window->context_ = SDL_GL_CreateContext(window->window_);
    // The window is kept without a context, and SwapBuffers then does nothing.
    if (!window->context_) window->glProblem_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
  }
  if (!window->glProblem_.empty()) {
    Log::Warning(window->glProblem_ + "; the window draws nothing");
  }

  window->fullscreen_ = options.fullscreen;
  window->UpdateSize();
  return window;
}

Window::~Window() {
  // The context goes before the window it was made for, and both before the video subsystem.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
  // Audio may still hold SDL; only the last user shuts it down.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::UpdateSize() {
  SDL_GetWindowSize(window_, &size_.x, &size_.y);
  if (context_) {
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
  } else {
    drawable_ = size_;
  }
  // A drawable with an empty side would break the divisions by it in PicturePoints and ToPicture,
  // so the window's size stands in.
  if (drawable_.x <= 0 || drawable_.y <= 0) drawable_ = size_;
  picture_ = Letterbox(drawable_, pictureAspect_);
  if (input_) input_->SetViewport(PicturePoints(), picture_.size);
}

glm::ivec2 Window::PicturePoints() const {
  if (drawable_.x <= 0 || drawable_.y <= 0) return size_;
  // A picture 1920 pixels wide in a 2560 pixel drawable, with the window 1280 points wide, is 960
  // points wide.
  return {static_cast<int>(std::lround(static_cast<double>(picture_.size.x) * size_.x / drawable_.x)),
          static_cast<int>(std::lround(static_cast<double>(picture_.size.y) * size_.y / drawable_.y))};
}

void Window::set_pictureAspect(float aspect) {
  pictureAspect_ = aspect;
  UpdateSize();
}

void Window::ToPicture(SDL_Event& event) const {
  // Without bars there is no offset to take away.
  if (picture_.size == drawable_ || drawable_.x <= 0 || drawable_.y <= 0) return;
  // The picture's top-left corner in window points (SDL's y runs down).
  const double sx = static_cast<double>(size_.x) / drawable_.x, sy = static_cast<double>(size_.y) / drawable_.y;
  const int left = static_cast<int>(std::lround(picture_.origin.x * sx));
  // The picture's origin is measured from the bottom, so the gap above it is what remains of the
  // height. With a drawable 1920 high, origin 240, picture 1440 and a window 960 points high, the
  // gap is 240 pixels, or 120 points.
  const int top = static_cast<int>(std::lround((drawable_.y - picture_.origin.y - picture_.size.y) * sy));
  const glm::ivec2 points = PicturePoints();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      event.motion.x -= left;
      event.motion.y -= top;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.button.x -= left;
      event.button.y -= top;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      if (points.x > 0 && points.y > 0) {
        // SDL gives finger positions as fractions of the window, so they go to points, lose the
        // bar and become fractions of the picture. With a 1280 point window, a 960 point picture
        // and a left bar of 160, 0.25 becomes 160 / 960, about 0.17. A touch on a bar falls
        // outside 0..1.
        event.tfinger.x = static_cast<float>((event.tfinger.x * size_.x - left) / points.x);
        event.tfinger.y = static_cast<float>((event.tfinger.y * size_.y - top) / points.y);
        // Movements are differences, so they are rescaled but not shifted.
        event.tfinger.dx = static_cast<float>(event.tfinger.dx * size_.x / points.x);
        event.tfinger.dy = static_cast<float>(event.tfinger.dy * size_.y / points.y);
      }
      break;
    default: break;
  }
}

void Window::SetCursorVisible(bool visible) {
  if (visible == cursorVisible_) return;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  cursorVisible_ = visible;
}

float Window::displayDpi() const {
  const int display = SDL_GetWindowDisplayIndex(window_);
  float dpi = 0.0f;
  // A negative index means SDL could not tell the display.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0.0f;
  return dpi;
}

bool Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("could not ") + (on ? "enter" : "leave") + " full screen: " + SDL_GetError());
    return false;
  }
  // Changed only once SDL has agreed, so a refusal leaves the flag and the sizes as they were.
  fullscreen_ = on;
  UpdateSize();
  return true;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

bool Window::SetSwapInterval(int interval) {
  // SDL's swap interval belongs to the current GL context, so without one there is nothing to set.
  if (!context_) return false;
  return SDL_GL_SetSwapInterval(interval) == 0;
}

void Window::SwapBuffers() {
  if (context_) SDL_GL_SwapWindow(window_);
}

void Window::AttachInput(SdlInputSource* input) {
  input_ = input;
  if (input_) input_->SetViewport(size_, drawable_);
}

void Window::PumpEvents() {
  const Uint32 id = SDL_GetWindowID(window_);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Only sets the flag; the loop goes on until the queue is empty.
    if (event.type == SDL_QUIT) quit_ = true;
    // Window events carry the id of their window, and those for another one must not change this
    // one's size or focus.
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == id) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: UpdateSize(); break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        default: break;
      }
    }
    // Size first, so the input reads this event with the new size.
    ToPicture(event);
    if (input_) input_->HandleEvent(event);
  }
}

}  // namespace eng
