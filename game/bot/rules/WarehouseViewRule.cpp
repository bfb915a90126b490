#include "game/bot/ScreenRules.h"

#include <string>

namespace qb::bot_rules {

namespace {

std::string LineButton(int line, const char* button) {
  return "WeaponRoot/WeaponInfo/Line" + std::to_string(line) + "/" + button;
}

}  // namespace

// The armoury, opened from home or in upgrade mode after a won level: the
// equipped weapon's cheapest line whose gold button shows a price within
// the gold on the currency bar is upgraded, one tap at a time, for as long
// as one is affordable. When no line offers a step for gold, one advert is
// watched for a step a visit (the first line offering one), as a player
// takes a free step but does not sit through advert after advert. Then
// back. Tabs are not touched, so the carousel stays on the equipped weapon
// and nothing else gets equipped.
void WarehouseViewRule(BotScreen& screen) {
  if (const std::optional<long long> gold = screen.GoldShown()) {
    std::string cheapest;
    long long cheapestPrice = 0;
    for (int line = 0; line < 3; ++line) {
      const std::string button = LineButton(line, "Btn_Up");
      if (!screen.ShowsButton(button)) continue;
      const std::optional<long long> price = screen.AmountAt(button + "/Price");
      if (!price || *price > *gold) continue;
      if (cheapest.empty() || *price < cheapestPrice) {
        cheapest = button;
        cheapestPrice = *price;
      }
    }
    if (!cheapest.empty()) {
      screen.Tap(cheapest);
      return;
    }
  }
  if (!screen.Done("armoury.advert")) {
    for (int line = 0; line < 3; ++line) {
      const std::string advert = LineButton(line, "Btn_Ad");
      if (!screen.ShowsButton(advert)) continue;
      if (screen.Tap(advert)) screen.MarkDone("armoury.advert");
      return;
    }
  }
  screen.Tap("Btn_Back");
}

}  // namespace qb::bot_rules
