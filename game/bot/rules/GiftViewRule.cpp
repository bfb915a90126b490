#include "game/bot/ScreenRules.h"

#include <string>

namespace qb::bot_rules {

// The gift balloons after a treasure: pop the free balloon, then carry on to
// the win screen by the next button, which shows a few seconds after opening.
void GiftViewRule(BotScreen& screen) {
  constexpr int kBalloons = 9;
  // Ten seconds past the next button's delay with nothing to press: stuck.
  constexpr int kGiveUpFrames = 13 * 60;
  for (int k = 1; k <= kBalloons; ++k) {
    const std::string ball = "Balloons/GiftBall" + std::to_string(k) + "/Ball";
    // Only the free balloon can be pressed; after it each one wants an advert.
    if (screen.ShowsButton(ball)) {
      screen.Tap(ball);
      return;
    }
  }
  if (screen.Tap("Btn_Next") || screen.ShowsButton("Btn_Next") || screen.TapsWaiting()) return;
  if (screen.framesUp() > kGiveUpFrames) screen.NoRule("the gift screen shows no balloon and no next button");
}

}  // namespace qb::bot_rules
