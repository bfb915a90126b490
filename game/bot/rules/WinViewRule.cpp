#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// The win screen: the multiplier advert first (once a level), then collect
// by the back button or, where the screen shows none, the next one. Nothing
// is pressed while the weapon-unlock bar still fills: a full bar opens the
// unlock offer over this screen, and that offer comes first.
void WinViewRule(BotScreen& screen) {
  constexpr int kBarStill = 10;
  if (screen.Shown("WeaponUnlock") && !screen.Steady("WeaponUnlock/Bar/Fill", kBarStill)) return;
  if (!screen.Done("multiplier") && screen.Tap("Btn_5Reward")) {
    screen.MarkDone("multiplier");
    return;
  }
  if (!screen.Tap("Btn_Back") && !screen.ShowsButton("Btn_Back")) screen.Tap("Btn_Next");
}

}  // namespace qb::bot_rules
