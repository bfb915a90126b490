#include "engine/platform/ProcessStats.h"

#include <sys/resource.h>

namespace eng {

double PeakResidentMegabytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
#if defined(__APPLE__)
  // Bytes on macOS.
  return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);
#else
  // Kilobytes on Linux.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
}

}  // namespace eng
