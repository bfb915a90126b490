#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// Home: straight into the next level.
void HomeViewRule(BotScreen& screen) { screen.Tap("Btn_Start"); }

}  // namespace qb::bot_rules
