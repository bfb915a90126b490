#pragma once

#include "game/bridge/DesktopPrompt.h"

#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qb {

// The desktop's adverts and purchases drawn in the game's own UI: a
// full-screen overlay canvas above every screen. An advert counts down its
// seconds of real time with a close button; closing it early is the early
// answer, letting it run out the watched one. A purchase is a panel with Buy
// and Cancel. One request shows at a time; a second one gets its negative
// answer at once, as a busy phone's advert service does.
class OverlayPrompt final : public DesktopPrompt {
 public:
  ~OverlayPrompt() override;

  void ShowAdvert(AdvertKind kind, double seconds, std::function<void()> onWatched,
                  std::function<void()> onClosedEarly) override;
  void AskPurchase(const std::string& productId, std::function<void()> onYes, std::function<void()> onNo) override;
  void Update() override;

  // The overlay's root while a request shows (for tests and the bot).
  eng::GameObject* overlay() const { return root_.get(); }
  // Presses the overlay's button by name ("Close", "Buy", "Cancel") as a click would.
  bool Press(const std::string& button);

 private:
  eng::GameObject* BuildOverlay(const std::string& title);
  void AddButton(eng::GameObject* parent, const std::string& name, const std::string& label, const char* sprite,
                 float x, float y, std::function<void()> onClick);
  // Ends the request showing now with one of its answers; the other is dropped.
  void Finish(std::function<void()> answer);

  eng::Ref<eng::GameObject> root_;
  eng::Ref<eng::Text> countdown_;
  double endsAt_ = 0;
  bool advert_ = false;
  std::function<void()> onEnd_;
  std::function<void()> onCancel_;
};

}  // namespace qb
