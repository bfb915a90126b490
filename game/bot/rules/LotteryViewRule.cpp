#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// The lottery wheel: one spin when the advert spin is free to take, the prize
// collected once its button unlocks, then back home. While the wheel turns or
// the prize waits, nothing else is tapped: leaving would lose the prize.
void LotteryViewRule(BotScreen& screen) {
  if (screen.Tap("Panel/Reward/Frame/Btn_Get")) {
    screen.MarkDone("lottery collected");
    return;
  }
  if (screen.Shown("Panel/Reward")) return;
  if (!screen.Done("lottery spun") && screen.Tap("Panel/Btn_AD")) {
    screen.MarkDone("lottery spun");
    return;
  }
  // A spin that went out shows its prize within a few seconds; an advert
  // that failed shows nothing and the bot leaves.
  if (screen.Done("lottery spun") && !screen.Done("lottery collected") && screen.framesUp() < 60 * 8) return;
  screen.Tap("Panel/Btn_Close");
}

}  // namespace qb::bot_rules
