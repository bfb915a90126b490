#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// The coin gift: collect it once for the advert (the screen then closes by
// itself), else close it.
void GetCoinViewRule(BotScreen& screen) {
  if (!screen.Done("coin gift") && screen.Tap("Panel/Btn_Get")) {
    screen.MarkDone("coin gift");
    return;
  }
  if (screen.TapsWaiting()) return;
  screen.Tap("Panel/Btn_Close");
}

}  // namespace qb::bot_rules
