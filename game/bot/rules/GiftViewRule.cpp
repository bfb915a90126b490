#include "game/bot/ScreenRules.h"
#include "game/bot/rules/WeaponSuitability.h"

#include <string>

namespace qb::bot_rules {

// The gift balloons after a treasure: pop the free balloon, then carry on to
// the win screen by the next button, which shows a few seconds after opening.
// A weapon won is put in hand at once: one the bot cannot win with is
// remembered, so nothing takes the bot past the armoury into the next level.
void GiftViewRule(BotScreen& screen) {
  constexpr int kBalloons = 9;
  for (int k = 1; k <= kBalloons; ++k) {
    const std::string won = screen.TextAt("Balloons/GiftBall" + std::to_string(k) + "/Weapon");
    if (!won.empty() && Suitability(won) <= kUnsuited) screen.MarkDone(kUnsuitedInHand);
  }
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
