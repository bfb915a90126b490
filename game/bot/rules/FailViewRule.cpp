#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// A lost level: the skip advert when it is offered, else try again.
void FailViewRule(BotScreen& screen) {
  if (screen.Tap("Btn_ADSkip")) return;
  if (!screen.ShowsButton("Btn_ADSkip")) screen.Tap("Btn_Next");
}

}  // namespace qb::bot_rules
