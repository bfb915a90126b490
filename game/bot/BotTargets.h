#pragma once

#include "game/bot/BotEyes.h"

#include <glm/vec2.hpp>

#include <vector>

namespace eng {
class GameObject;
}  // namespace eng

namespace qb {

// How the bot chooses what to shoot among what its eyes show, in the order
// a careful player would: a grenade in the air first (it lands on him), then
// the dogs running in, nearest first (they bite), then a barrel by an enemy,
// then the enemies themselves, heads first for a good shot and bodies first
// for a poor one. At a fortified post it clears one gun nest before turning
// to the next. Whatever shows close to a hostage waits until nothing else
// is left to shoot. Owned by the bot; remembers the group being cleared until the
// stop is over.
class BotTargets {
 public:
  explicit BotTargets(bool headsFirst) : headsFirst_(headsFirst) {}

  // How near (pixels) a hostage may show to a target before the shot is
  // risky: a burst that drops the target flies on into the hostage.
  void SetHostageClearance(float pixels) { hostageClear_ = pixels; }
  // With a gun whose shot bursts (a rocket), also how near in metres a
  // hostage may stand to a target; 0 for guns whose shots do not.
  void SetBlastReach(float metres) { blastReach_ = metres; }

  // A new stop: no group is being cleared.
  void Reset() { group_ = nullptr; }
  const eng::GameObject* group() const { return group_; }

  // The best of `seen` to shoot with the crosshair at `cross`, among those
  // `ready(sighting)` allows (seen long enough to react to); null for none.
  template <class Ready>
  const BotEyes::Sighting* Pick(const std::vector<BotEyes::Sighting>& seen, glm::vec2 cross, Ready&& ready);

  // A barrel this close to an enemy (metres) is shot before the enemy.
  static constexpr float kBarrelReach = 3.5f;
  static constexpr int kNone = 99;

 private:
  int Rank(const BotEyes::Sighting& s, const std::vector<BotEyes::Sighting>& seen, bool enemiesUp,
           bool groupInSight) const;
  bool NearHostage(const BotEyes::Sighting& s, const std::vector<BotEyes::Sighting>& seen) const;
  // Whether `a` goes before `b` at the same rank.
  static bool Sooner(const BotEyes::Sighting& a, const BotEyes::Sighting& b, glm::vec2 cross);

  bool headsFirst_;
  float hostageClear_ = 0;
  float blastReach_ = 0;
  const eng::GameObject* group_ = nullptr;
};

template <class Ready>
const BotEyes::Sighting* BotTargets::Pick(const std::vector<BotEyes::Sighting>& seen, glm::vec2 cross,
                                          Ready&& ready) {
  bool enemiesUp = false, groupInSight = false;
  for (const BotEyes::Sighting& s : seen) {
    if (s.kind == BotEyes::Kind::Head || s.kind == BotEyes::Kind::Body) enemiesUp = true;
    if (group_ && s.group == group_ && ready(s)) groupInSight = true;
  }
  const BotEyes::Sighting* best = nullptr;
  int bestRank = kNone;
  for (const BotEyes::Sighting& s : seen) {
    if (!ready(s)) continue;
    const int rank = Rank(s, seen, enemiesUp, groupInSight);
    if (rank == kNone) continue;
    if (!best || rank < bestRank || (rank == bestRank && Sooner(s, *best, cross))) {
      best = &s;
      bestRank = rank;
    }
  }
  if (best && best->group) group_ = best->group;
  return best;
}

}  // namespace qb
