#include "game/bot/ScreenRules.h"
#include "game/bot/rules/WeaponSuitability.h"

namespace qb::bot_rules {

// The weapon-unlock offer: the advert is taken (it gives the weapon and
// goes on to the next level); if the advert keeps failing, the offer is
// declined and the win screen carries on. With a weapon in hand the bot
// cannot win with, the offer is declined at once: the win screen's way out
// goes home, past the armoury, where that weapon is traded.
void WeaponUnlockViewRule(BotScreen& screen) {
  if (screen.Done(kUnsuitedInHand)) {
    screen.Tap("Btn_Next");
    return;
  }
  if (screen.framesUp() < BotScreen::kSettleFrames + 3 * BotScreen::kRetapFrames) {
    screen.Tap("Panel/Btn_AD");
    return;
  }
  screen.Tap("Btn_Next");
}

}  // namespace qb::bot_rules
