#include "game/bot/ScreenRules.h"

namespace qb::bot_rules {

// Shot down: the revive advert, every time it is offered.
void ReviveViewRule(BotScreen& screen) { screen.Tap("Panel/Btn_Revive"); }

}  // namespace qb::bot_rules
