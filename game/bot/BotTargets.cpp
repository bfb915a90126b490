#include "game/bot/BotTargets.h"

#include <glm/geometric.hpp>

namespace qb {
namespace {

using Kind = BotEyes::Kind;
using Figure = BotEyes::Figure;

bool IsEnemy(const BotEyes::Sighting& s) { return s.kind == Kind::Head || s.kind == Kind::Body; }

bool Shows(const std::vector<BotEyes::Sighting>& seen, const eng::GameObject* owner, Kind kind) {
  for (const BotEyes::Sighting& s : seen)
    if (s.owner == owner && s.kind == kind) return true;
  return false;
}

}  // namespace

bool BotTargets::NearHostage(const BotEyes::Sighting& s, const std::vector<BotEyes::Sighting>& seen) const {
  for (const BotEyes::Sighting& o : seen)
    if (o.kind == Kind::Hostage &&
        (glm::distance(o.screen, s.screen) < hostageClear_ || glm::distance(o.world, s.world) < blastReach_))
      return true;
  return false;
}

int BotTargets::Rank(const BotEyes::Sighting& s, const std::vector<BotEyes::Sighting>& seen, bool enemiesUp,
                     bool groupInSight) const {
  switch (s.kind) {
    case Kind::Grenade: return 0;
    case Kind::Barrel: {
      // Worth a shot when an enemy stands by it and no hostage does.
      bool enemyNear = false, hostageNear = false;
      for (const BotEyes::Sighting& o : seen) {
        const float d = glm::distance(o.world, s.world);
        if (IsEnemy(o) && d < kBarrelReach) enemyNear = true;
        if (o.kind == Kind::Hostage && d < 2 * kBarrelReach) hostageNear = true;
      }
      return enemyNear && !hostageNear ? 2 : kNone;
    }
    case Kind::Head:
    case Kind::Body: {
      if (s.figure == Figure::Dog) {
        // A running dog: whatever of it shows best, the body before the head.
        if (s.kind == Kind::Head && Shows(seen, s.owner, Kind::Body)) return kNone;
        return 1;
      }
      // The preferred part; the other only when the preferred one is hidden.
      const Kind first = headsFirst_ ? Kind::Head : Kind::Body;
      const Kind other = headsFirst_ ? Kind::Body : Kind::Head;
      if (s.kind == other && Shows(seen, s.owner, first)) return kNone;
      int rank = s.kind == first ? 3 : 4;
      // The gunners of another nest wait while the one being cleared shows.
      if (groupInSight && s.group && s.group != group_) rank += 2;
      if (NearHostage(s, seen)) rank += 10;
      return rank;
    }
    case Kind::Target:
    case Kind::Supply: return enemiesUp ? kNone : 20;
    case Kind::Hostage: break;
  }
  return kNone;
}

bool BotTargets::Sooner(const BotEyes::Sighting& a, const BotEyes::Sighting& b, glm::vec2 cross) {
  // Dogs and grenades by how close they are to the soldier; the rest by how
  // little the crosshair has to move.
  const bool byDistance = a.kind == Kind::Grenade || a.figure == Figure::Dog;
  if (byDistance && a.distance != b.distance) return a.distance < b.distance;
  return glm::distance(a.screen, cross) < glm::distance(b.screen, cross);
}

}  // namespace qb
