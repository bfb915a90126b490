#include "game/bot/ScreenReader.h"
#include "game/bot/ScreenRules.h"
#include "game/bot/rules/WeaponSuitability.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::bot_rules {

namespace {

constexpr const char* kStrip = "WeaponRoot/WeaponStrip/Strip";
constexpr const char* kStripItems = "WeaponRoot/WeaponStrip/Strip/Content";
constexpr const char* kWeaponName = "WeaponRoot/WeaponInfo/Name/Text";
constexpr const char* kWeaponDamage = "WeaponRoot/WeaponInfo/Line0/Num";
constexpr const char* kEquip = "WeaponRoot/Btn_ChooseWeapon";
// A carousel of a dozen weapons is looked through three times at most;
// a strip that never seems to end is given up on.
constexpr int kMostDrags = 48;

std::string LineButton(int line, const char* button) {
  return "WeaponRoot/WeaponInfo/Line" + std::to_string(line) + "/" + button;
}

// Remembered for the run: the weapons the bot chose itself.
std::string ChosenKey(const std::string& name) { return "armoury.chose " + name; }

// What the bot remembers of one look through the carousel: where it is in
// the look, the name in the middle before its last drag, and the best
// weapon seen. Lives for the process; a new visit (the screen up afresh)
// starts a new look.
struct CarouselLook {
  enum class Phase { NotStarted, ToFirst, ToLast, ToBest, Over };

  const BotScreen* screen = nullptr;
  int framesUp = 0;
  Phase phase = Phase::NotStarted;
  std::string before;
  std::string best;
  int bestSuits = -1;
  double bestDamage = 0;
  int drags = 0;

  void See(const std::string& name, double damage) {
    const int suits = Suitability(name);
    if (suits > bestSuits || (suits == bestSuits && damage > bestDamage)) {
      best = name;
      bestSuits = suits;
      bestDamage = damage;
    }
  }
};

CarouselLook& LookFor(const BotScreen& screen) {
  static CarouselLook look;
  if (look.screen != &screen || screen.framesUp() < look.framesUp) {
    look = CarouselLook{};
    look.screen = &screen;
  }
  look.framesUp = screen.framesUp();
  return look;
}

double DamageShown(const BotScreen& screen) {
  const std::string shown = screen.TextAt(kWeaponDamage);
  char* end = nullptr;
  const double damage = std::strtod(shown.c_str(), &end);
  return end == shown.c_str() ? 0 : damage;
}

// One cell of the carousel in screen pixels, from where two neighbouring
// weapons stand; nothing when fewer than two are owned.
std::optional<float> CellWidth(const BotScreen& screen) {
  const std::vector<eng::GameObject*> items = screen.ShownChildren(kStripItems);
  if (items.size() < 2) return std::nullopt;
  const std::optional<glm::vec2> first = ScreenReader::CentreOf(*items[0]);
  const std::optional<glm::vec2> second = ScreenReader::CentreOf(*items[1]);
  if (!first || !second) return std::nullopt;
  const float width = std::fabs(second->x - first->x);
  return width > 1 ? std::optional<float>(width) : std::nullopt;
}

// From home, with a weapon in hand the bot did not choose itself (a gift,
// an unlock or a purchase is put in hand at once) or one it cannot win
// with: the carousel is dragged to its first weapon, then through to its
// last, the panel's name and damage read at each, and then back to the
// best one (by Suitability, then by the damage shown), which is equipped.
// True while the look goes on.
bool ChooseAnotherWeapon(BotScreen& screen) {
  using Phase = CarouselLook::Phase;
  CarouselLook& look = LookFor(screen);
  if (look.phase == Phase::Over) return false;
  // Read only once the last drag has settled, as the next one may go out.
  if (screen.framesUp() < BotScreen::kSettleFrames || screen.TapsWaiting()) return true;
  const std::string name = screen.TextAt(kWeaponName);
  const std::optional<float> cell = CellWidth(screen);
  if (look.phase == Phase::NotStarted) {
    // Upgrade mode shows the equipped weapon alone, without the skins' tab.
    const bool fromHome = screen.ShowsButton("Tabs/Tab_Skin");
    const bool handed = !screen.DoneThisRun(ChosenKey(name));
    if (fromHome && !name.empty() && !cell) screen.MarkDoneThisRun(ChosenKey(name));
    look.phase = fromHome && !name.empty() && cell && (handed || Suitability(name) <= kUnsuited) ? Phase::ToFirst
                                                                                                   : Phase::Over;
    if (look.phase == Phase::Over) return false;
  }
  if (!cell || look.drags >= kMostDrags) {
    look.phase = Phase::Over;
    return false;
  }
  // Every step is a drag by one cell: towards the first weapon is to the
  // right. The weapon that settles in the middle shows on the panel.
  auto drag = [&](float cells) {
    if (screen.Drag(kStrip, {cells * *cell, 0.0f})) {
      look.before = name;
      ++look.drags;
    } else {
      look.phase = Phase::Over;
    }
    return true;
  };
  const bool moved = look.drags == 0 || name != look.before;
  look.See(name, DamageShown(screen));
  switch (look.phase) {
    case Phase::ToFirst:
      if (moved) return drag(+1);
      look.phase = Phase::ToLast;
      return drag(-1);
    case Phase::ToLast:
      if (moved) return drag(-1);
      // The last weapon: the best one is back towards the first.
      look.phase = Phase::ToBest;
      if (name != look.best) return drag(+1);
      break;
    case Phase::ToBest:
      if (name != look.best) {
        if (moved) return drag(+1);
        // Back at the first without meeting it: the strip changed meanwhile.
        look.phase = Phase::Over;
        return false;
      }
      break;
    default:
      return false;
  }
  // Settling equips it; the button, where it still shows, makes sure.
  look.phase = Phase::Over;
  screen.MarkDoneThisRun(ChosenKey(name));
  if (screen.ShowsButton(kEquip)) screen.Tap(kEquip);
  return true;
}

}  // namespace

// The armoury, opened from home or in upgrade mode after a won level. From
// home with a weapon newly put in hand, or one the bot cannot win with,
// the carousel is looked through and the best owned weapon equipped first.
// Then the equipped weapon's cheapest line whose gold button shows a price
// within the gold on the currency bar is upgraded, one tap at a time, for
// as long as one is affordable. When no line offers a step for gold, one
// advert is watched for a step a visit (the first line offering one), as a
// player takes a free step but does not sit through advert after advert.
// Then back.
void WarehouseViewRule(BotScreen& screen) {
  if (ChooseAnotherWeapon(screen)) return;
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
