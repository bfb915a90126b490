/*
 * Reads the process's memory use from the system and gives it in megabytes, and trims the heap
 * under glibc. A failed reading gives 0 rather than an error.
 */
#include "engine/platform/ProcessStats.h"

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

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

double ResidentMegabytes() {
#if defined(__linux__)
  // The second number of /proc/self/statm: resident pages.
  int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0.0;
  // One byte is kept back from the read for the terminator.
  char text[128];
  ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return 0.0;
  text[n] = '\0';
  char* end = nullptr;
  // Steps over the first number; end then stands at the space before the second, which strtoull
  // skips by itself.
  std::strtoull(text, &end, 10);
  unsigned long long pages = std::strtoull(end, nullptr, 10);
  return static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
#else
  return 0.0;
#endif
}

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace eng
