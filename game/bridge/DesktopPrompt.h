#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;

namespace qb {

enum class AdvertKind { Rewarded, Interstitial };

// How the desktop host puts an advert or a purchase in front of the player.
// Exactly one of the two answers of a request is called, once, on the main
// thread (from a call here or from Update); the host turns it into the
// messages a phone's host would send.
class DesktopPrompt {
 public:
  virtual ~DesktopPrompt() = default;

  // A full-screen advert of `seconds`: onWatched when it ran to the end,
  // onClosedEarly when the player closed it before.
  virtual void ShowAdvert(AdvertKind kind, double seconds, std::function<void()> onWatched,
                          std::function<void()> onClosedEarly) = 0;
  // A confirm/cancel question for buying `productId`.
  virtual void AskPurchase(const std::string& productId, std::function<void()> onYes, std::function<void()> onNo) = 0;
  // Once a frame, before the host's messages go out.
  virtual void Update() {}
};

// The prompt that needs no game UI: an advert "plays" for its length of real
// time and then counts as watched; a purchase asks through the system's
// message box (SDL), and counts as cancelled where no box can be shown.
class SystemDialogPrompt final : public DesktopPrompt {
 public:
  explicit SystemDialogPrompt(SDL_Window* parent = nullptr) : parent_(parent) {}

  void ShowAdvert(AdvertKind kind, double seconds, std::function<void()> onWatched,
                  std::function<void()> onClosedEarly) override;
  void AskPurchase(const std::string& productId, std::function<void()> onYes, std::function<void()> onNo) override;
  void Update() override;

  std::size_t advertsShowing() const { return adverts_.size(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Advert {
    Clock::time_point end;
    std::function<void()> onWatched;
  };

  SDL_Window* parent_;
  std::vector<Advert> adverts_;
};

}  // namespace qb
