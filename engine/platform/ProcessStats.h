#pragma once

namespace eng {

// The process's peak resident memory so far, in megabytes (what the system
// kept in RAM for it at its largest); 0 where the system does not say.
double PeakResidentMegabytes();

// The process's resident memory now, in megabytes; 0 where the system does
// not say. Read level after level, it shows whether memory stays flat.
double ResidentMegabytes();

// Hands the heap's free pages back to the system. Building a level parses
// and copies far more than it keeps; without this the memory those steps
// used stays resident and every level's build stacks its own high-water
// mark on the last one's leftovers. Cheap enough for a loading screen, not
// for a frame.
void ReleaseFreeMemory();

}  // namespace eng
