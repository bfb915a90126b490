/*
 * Polls the window and the keyboard once per Step. Focus settles the pause first, then come the
 * fullscreen keys and Escape, and the cursor last, since the back button may just have changed the
 * top screen. The pause works through a clock the engine owns and this object only points to, so
 * the engine must outlive it. Screens are looked up again through the layers each time, so no Form
 * is held between frames.
 */
#include "game/core/app/DesktopPlay.h"

#include "game/core/app/Settings.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/Form.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/player/UIAim.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"

#include <array>
#include <string_view>

namespace qb {
namespace {

// The names screens give their way back, and the handlers such buttons call.
constexpr std::array<std::string_view, 4> kBackNames{"Btn_Back", "BtnBack", "Btn_Close", "BtnClose"};
constexpr std::array<std::string_view, 2> kBackMethods{"OnClickBack", "OnClickClose"};

// Either sign is enough: a known object name, or a persistent click call to one of the back
// handlers, which finds buttons named otherwise.
bool IsBackButton(const eng::Button& button) {
  const std::string& name = button.gameObject()->name();
  for (std::string_view n : kBackNames)
    if (name == n) return true;
  for (const auto& call : button.onClick.persistentCalls)
    for (std::string_view m : kBackMethods)
      if (call.method == m) return true;
  return false;
}

// A missing layer, an empty one, a form already closing and a hidden form all count as no screen.
Form* OpenTop(FormLayer* layer) {
  Form* top = layer ? layer->TopForm() : nullptr;
  return top && !top->IsClose() && top->gameObject()->activeInHierarchy() ? top : nullptr;
}

// The constructor replaces the engine's clock, so the inner clock must follow the engine's
// options: a positive fixed step keeps its even frames, otherwise real time runs.
std::unique_ptr<eng::FrameClock> SameClock(const eng::Engine& engine) {
  const double step = engine.options().fixedFrameStep;
  if (step > 0) return std::make_unique<eng::FixedStepClock>(step);
  return std::make_unique<eng::RealClock>();
}

}  // namespace

DesktopPlay::DesktopPlay(eng::Engine& engine, eng::Window& window, Settings& settings)
    : engine_(engine), window_(window), settings_(settings) {
  auto clock = std::make_unique<eng::PausableClock>(SameClock(engine));
  // The pointer is taken before the move hands ownership to the engine; it is not to be deleted
  // here.
  clock_ = clock.get();
  engine_.set_clock(std::move(clock));
  // The shape the window opened with is the shape the game was laid out for.
  const glm::ivec2 drawable = window_.drawableSize();
  const float aspect = drawable.y > 0 ? static_cast<float>(drawable.x) / static_cast<float>(drawable.y) : 0.0f;
  window_.set_pictureAspect(aspect);
  if (eng::Renderer* renderer = eng::Renderer::Current()) renderer->set_pictureAspect(aspect);
  // A window is heard: its sounds go to the default device (the null one,
  // with a warning, when none opens).
  eng::AudioSystem::Get().Install(eng::MakeSdlAudioBackend());
  // The settings screen's fullscreen option switches this window.
  settings_.fullscreenSwitch = [&window](bool on) { return window.SetFullscreen(on); };
}

// The switch holds a reference to the window, so it must not stay in the settings after this
// object goes.
DesktopPlay::~DesktopPlay() { settings_.fullscreenSwitch = nullptr; }

bool DesktopPlay::paused() const { return clock_->paused(); }

void DesktopPlay::SetPaused(bool paused) {
  // Step calls this every frame, so the clock and the audio device are touched only when the state
  // changes.
  if (paused == clock_->paused()) return;
  clock_->set_paused(paused);
  // The device stops too; the game's own pause (an advert) still holds when focus comes back.
  if (eng::AudioSystem* audio = eng::AudioSystem::Find()) audio->backend().SetAllPaused(paused || audio->paused());
}

void DesktopPlay::ToggleFullscreen() {
  const bool on = !window_.fullscreen();
  // A refused switch leaves the setting as it was, so the saved option matches the window.
  if (!window_.SetFullscreen(on)) return;
  settings_.set_fullscreen(on);
  settings_.Save();
}

void DesktopPlay::Step() {
  SetPaused(!window_.focused());
  const eng::InputState& input = eng::InputState::Current();
  const bool alt = input.GetKey(eng::KeyCode::LeftAlt) || input.GetKey(eng::KeyCode::RightAlt);
  if (input.GetKeyDown(eng::KeyCode::F11) || (alt && input.GetKeyDown(eng::KeyCode::Return))) ToggleFullscreen();
  // Escape is ignored while held, but the fullscreen keys above are not.
  if (!paused() && input.GetKeyDown(eng::KeyCode::Escape)) {
    if (eng::Button* back = BackButton()) back->onClick.Invoke();
  }
  window_.SetCursorVisible(!InFight());
}

Form* DesktopPlay::TopScreen() {
  if (Form* tip = OpenTop(TipsFormLayer::Instance())) return tip;
  return OpenTop(MainFormLayer::Instance());
}

bool DesktopPlay::InFight() {
  Form* top = TopScreen();
  if (!top || top->FormName() != Forms::GameView) return false;
  UIAim* aim = top->GetComponentInChildren<UIAim>();
  return aim && aim->isActiveAndEnabled();
}

eng::Button* DesktopPlay::BackButton() {
  Form* top = TopScreen();
  if (!top) return nullptr;
  for (eng::Button* button : top->GetComponentsInChildren<eng::Button>())
    if (button->isActiveAndEnabled() && button->IsInteractable() && IsBackButton(*button)) return button;
  return nullptr;
}

}  // namespace qb
