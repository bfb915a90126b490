#include "game/bot/ScreenRules.h"

#include <string>

namespace qb::bot_rules {

// The daily sign-in over the home screen: today's reward claimed twice over
// for an advert when the big button shows, else with a tap on the day the
// screen marks as today; then away to the home screen.
void SignViewRule(BotScreen& screen) {
  if (!screen.Done("sign-in doubled")) {
    if (screen.Tap("Panel/Btn_Reward") || screen.Tap("Panel/Btn_Weapon")) {
      screen.MarkDone("sign-in doubled");
      return;
    }
  }
  for (int day = 1; day <= 7; ++day) {
    const std::string item = "Panel/Content/Day" + std::to_string(day);
    if (screen.Shown(item + "/Tip_Today") && screen.ShowsButton(item)) {
      screen.Tap(item);
      return;
    }
  }
  if (!screen.Tap("Panel/Btn_Close") && !screen.ShowsButton("Panel/Btn_Close")) screen.NoRule("the sign-in shows no way out");
}

}  // namespace qb::bot_rules
