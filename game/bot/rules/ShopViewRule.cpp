#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// The bot buys nothing in the shop: it goes back home.
void ShopViewRule(BotScreen& screen) { screen.Tap("Panel/BtnBack"); }

}  // namespace qb::bot_rules
