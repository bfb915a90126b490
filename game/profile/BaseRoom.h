#pragma once

#include <cstdint>

namespace qb {

// One base room's state in the profile: level 0 while locked, 1 once
// unlocked, at most 100.
struct BaseRoom {
  bool unLockde = false;
  int32_t curLevel = 0;
};

}  // namespace qb
