/*
 * Plays adverts as plain timers and asks about purchases in a system message box. ShowAdvert
 * stores an end time with its callback, and Update, which must keep being called, fires the
 * callbacks whose time has passed. AskPurchase keeps no state: it waits for the box and answers
 * before it returns.
 */
#include "game/bridge/DesktopPrompt.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace qb {

// The early-close callback is left unnamed because a timer cannot be closed by the player.
void SystemDialogPrompt::ShowAdvert(AdvertKind kind, double seconds, std::function<void()> onWatched,
                                    std::function<void()>) {
  eng::Log::Info(std::string("DesktopHost: ") + (kind == AdvertKind::Rewarded ? "rewarded" : "interstitial") +
                 " advert for " + std::to_string(static_cast<int>(seconds)) + " s");
  const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // A 5 second advert asked for at second 10 is answered by the first Update at or after second
  // 15.
  adverts_.push_back({Clock::now() + length, std::move(onWatched)});
}

void SystemDialogPrompt::AskPurchase(const std::string& productId, std::function<void()> onYes,
                                     std::function<void()> onNo) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Buy"},
  };
  const std::string text = "Buy " + productId + "?\n(No money is spent on the desktop.)";
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = parent_;
  box.title = "Purchase";
  box.message = text.c_str();
  box.numbuttons = 2;
  box.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    eng::Log::Warning(std::string("DesktopHost: no purchase dialog (") + SDL_GetError() + "); purchase cancelled");
    pressed = 0;
  }
  // Only the Buy button's id counts as yes; any other value, including the initial -1, cancels.
  if (pressed == 1) {
    if (onYes) onYes();
  } else if (onNo) {
    onNo();
  }
}

void SystemDialogPrompt::Update() {
  const Clock::time_point now = Clock::now();
  // Taken out before calling: an answer may ask for the next advert.
  std::vector<std::function<void()>> finished;
  for (auto it = adverts_.begin(); it != adverts_.end();) {
    if (it->end <= now) {
      finished.push_back(std::move(it->onWatched));
      it = adverts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& done : finished)
    if (done) done();
}

}  // namespace qb
