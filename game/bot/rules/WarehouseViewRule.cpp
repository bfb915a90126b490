#include "game/bot/ScreenRules.h"

#include <string>

namespace qb::bot_rules {

// The armoury after a won level (only the equipped weapon shows, the skin
// tab is hidden): one upgrade of the weapon bought with gold when a line's
// gold price, as the button shows it, is within the gold the currency bar
// shows; then back, which finishes the level. Opened any other way, the
// bot only leaves.
void WarehouseViewRule(BotScreen& screen) {
  const bool upgradeMode = !screen.Shown("Tabs/Tab_Skin");
  if (upgradeMode && !screen.Done("armoury-upgrade")) {
    const std::optional<long long> gold = screen.GoldShown();
    for (int line = 0; line < 3 && gold; ++line) {
      const std::string button = "WeaponRoot/WeaponInfo/Line" + std::to_string(line) + "/Btn_Up";
      if (!screen.ShowsButton(button)) continue;
      const std::optional<long long> price = screen.AmountAt(button + "/Price");
      if (!price || *price > *gold) continue;
      if (screen.Tap(button)) screen.MarkDone("armoury-upgrade");
      return;
    }
  }
  screen.Tap("Btn_Back");
}

}  // namespace qb::bot_rules
