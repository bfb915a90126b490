#include "game/bot/ScreenRules.h"

#include <string_view>

namespace qb::bot_rules {

namespace {

// Once a run, before the first level: the wheel through the menu, then the
// shop. A home screen that does not show the way there is taken as visited,
// so the bot never waits on a button that will not come.
bool VisitLottery(BotScreen& screen) {
  if (screen.DoneThisRun("lottery visited")) return false;
  if (screen.Shown("Menu")) {
    if (screen.Tap("Menu/Btn_Lottery")) {
      screen.MarkDoneThisRun("lottery visited");
    } else if (!screen.ShowsButton("Menu/Btn_Lottery")) {
      screen.MarkDoneThisRun("lottery visited");
    }
    return true;
  }
  if (!screen.ShowsButton("Btn_Menu")) {
    screen.MarkDoneThisRun("lottery visited");
    return false;
  }
  screen.Tap("Btn_Menu");
  return true;
}

bool VisitShop(BotScreen& screen) {
  if (screen.DoneThisRun("shop visited")) return false;
  if (!screen.ShowsButton("Btn_Shop")) {
    screen.MarkDoneThisRun("shop visited");
    return false;
  }
  if (screen.Tap("Btn_Shop")) screen.MarkDoneThisRun("shop visited");
  return true;
}

// The armoury once a stay at home, before the next level, as a player looks
// in to spend what the last level paid on the weapon in hand.
bool VisitArmoury(BotScreen& screen) {
  constexpr std::string_view kVisited = "armoury visited";
  if (screen.Done(kVisited)) return false;
  if (!screen.ShowsButton("Btn_Arms")) {
    screen.MarkDone(kVisited);
    return false;
  }
  if (screen.Tap("Btn_Arms")) screen.MarkDone(kVisited);
  return true;
}

}  // namespace

// Home: the wheel and the shop once a run; before each level the armoury
// (the equipped weapon's upgrades the gold covers); then into the level.
// The menu left open by the wheel is closed first, as a player would.
void HomeViewRule(BotScreen& screen) {
  if (VisitLottery(screen)) return;
  if (screen.Shown("Menu")) {
    screen.Tap("Menu/Btn_Close");
    return;
  }
  if (VisitShop(screen)) return;
  if (VisitArmoury(screen)) return;
  screen.Tap("Btn_Start");
}

}  // namespace qb::bot_rules
