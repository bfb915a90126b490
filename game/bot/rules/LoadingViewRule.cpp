#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// Nothing to press while a scene loads: wait for what comes next.
void LoadingViewRule(BotScreen&) {}

}  // namespace qb::bot_rules
