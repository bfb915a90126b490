#pragma once

namespace eng {

// The process's peak resident memory so far, in megabytes (what the system
// kept in RAM for it at its largest); 0 where the system does not say.
double PeakResidentMegabytes();

// The process's resident memory now, in megabytes; 0 where the system does
// not say. Read level after level, it shows whether memory stays flat.
double ResidentMegabytes();

}  // namespace eng
