#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// The weapon trial before a level is taken: free when it is, else for an
// advert; declined only when the advert keeps failing and the close button
// shows. A rocket launcher on trial is declined as soon as it can be: its
// blast finds any hostage standing by an enemy, and the level is lost.
void GunPushViewRule(BotScreen& screen) {
  if (screen.TextAt("WeaponName") == "RPG" && !screen.ShowsButton("Btn_Free")) {
    screen.Tap("Btn_Back");
    return;
  }
  if (screen.Tap("Btn_Free")) return;
  if (screen.ShowsButton("Btn_AD") && screen.framesUp() < BotScreen::kSettleFrames + 3 * BotScreen::kRetapFrames) {
    screen.Tap("Btn_AD");
    return;
  }
  screen.Tap("Btn_Back");
}

}  // namespace qb::bot_rules
