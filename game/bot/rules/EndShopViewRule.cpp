#include "game/bot/ScreenRules.h"

#include <string>

namespace qb::bot_rules {

// The end shop: its cards run from the lowest grade of weapon to the
// highest, so the bot takes the last card whose price the diamonds shown
// can pay, the best weapon within reach, once a visit; then on to the win.
void EndShopViewRule(BotScreen& screen) {
  if (!screen.Done("endshop.bought")) {
    const std::optional<long long> diamonds = screen.DiamondsShown();
    for (int i = 2; i >= 0 && diamonds; --i) {
      const std::string buy = "Content/Item" + std::to_string(i) + "/Btn_Buy";
      if (!screen.ShowsButton(buy)) continue;
      const std::optional<long long> price = screen.AmountAt(buy + "/Price");
      if (!price || *price > *diamonds) continue;
      if (screen.Tap(buy)) screen.MarkDone("endshop.bought");
      return;
    }
  }
  screen.Tap("Btn_Back");
}

}  // namespace qb::bot_rules
