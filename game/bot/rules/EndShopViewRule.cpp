#include "game/bot/ScreenRules.h"

#include <string>

namespace qb::bot_rules {

// The end shop: of the cards whose price the diamonds shown can pay, the
// dearest, the best weapon within reach, is bought once a visit (the cards
// are not laid out by price: the cheapest stands where the eye lands); then
// on to the win.
void EndShopViewRule(BotScreen& screen) {
  if (!screen.Done("endshop.bought")) {
    const std::optional<long long> diamonds = screen.DiamondsShown();
    std::string best;
    long long bestPrice = -1;
    for (int i = 0; i < 3 && diamonds; ++i) {
      const std::string buy = "Content/Item" + std::to_string(i) + "/Btn_Buy";
      if (!screen.ShowsButton(buy)) continue;
      const std::optional<long long> price = screen.AmountAt(buy + "/Price");
      if (!price || *price > *diamonds || *price <= bestPrice) continue;
      best = buy;
      bestPrice = *price;
    }
    if (!best.empty()) {
      if (screen.Tap(best)) screen.MarkDone("endshop.bought");
      return;
    }
  }
  screen.Tap("Btn_Back");
}

}  // namespace qb::bot_rules
