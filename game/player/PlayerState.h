#pragma once

namespace qb {

// The soldier's state word: what the controller runs for him each frame.
// The word itself is PlayerStatusInfo.playerState; flags change only through
// StateTool.
struct PlayerState {
  enum : int {
    SEARCH_ROAD = 1,        // walk the rail
    ADD_COUNT_ATTACK = 2,   // fire the burst a finger release started
    GETHIT = 4,             // take PlayerController.getDamage
    STAY = 8,               // standing
    CHANGEMGZ = 16,         // reloading
    MOVE_TO_NEXT_MAP = 32,  // defined, set by nothing
    SKILL_LOCKANDKILL = 64, // the lock-and-kill skill runs
    KEEP_ATTACK = 128,      // a finger is on the screen
  };
};

}  // namespace qb
