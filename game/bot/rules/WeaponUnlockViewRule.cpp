#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// The weapon-unlock offer: the advert is taken (it gives the weapon and
// goes on to the next level); if the advert keeps failing, the offer is
// declined and the win screen carries on.
void WeaponUnlockViewRule(BotScreen& screen) {
  if (screen.framesUp() < BotScreen::kSettleFrames + 3 * BotScreen::kRetapFrames) {
    screen.Tap("Panel/Btn_AD");
    return;
  }
  screen.Tap("Btn_Next");
}

}  // namespace qb::bot_rules
