#pragma once

#include <string_view>

namespace qb::bot_rules {

// How much a weapon suits the bot, by its name as the screens show it. The
// rocket's blast finds the hostage by the enemy it is fired at, and the
// machine gun fires from the moment the finger goes down, so the crosshair
// cannot be moved off a hostage without firing: those two are kept only
// when nothing else is owned. Rifles and sub-machine guns fire a short
// burst a tap; a pistol is at least precise; the sniper rifles and the
// shotgun fire one slow shot a tap (a sniper rifle in hand once held the
// bot on a level for good).
inline int Suitability(std::string_view name) {
  for (std::string_view rifle : {"AK47", "SCAR-H", "M4A1"})
    if (name == rifle) return 5;
  for (std::string_view smg : {"UMP45", "MP5"})
    if (name == smg) return 4;
  for (std::string_view pistol : {"Glock", "Desert Eagle"})
    if (name == pistol) return 3;
  if (name == "M249") return 1;
  if (name == "RPG") return 0;
  return 2;
}

// At or below this the bot trades the weapon away at the armoury.
constexpr int kUnsuited = 1;

// Marked for the rest of the level when a screen has put an unsuited weapon
// in hand (a gift is put in hand at once); the next home stay trades it.
constexpr std::string_view kUnsuitedInHand = "unsuited weapon in hand";

}  // namespace qb::bot_rules
