#include "game/bot/ScreenRules.h"

#include <string>

namespace qb::bot_rules {

// The end shop: the first weapon whose price shown on its card the
// diamonds shown can pay is bought, once a visit; then on to the win.
void EndShopViewRule(BotScreen& screen) {
  if (!screen.Done("endshop.bought")) {
    const std::optional<long long> diamonds = screen.DiamondsShown();
    for (int i = 0; i < 3 && diamonds; ++i) {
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
