#include "engine/core/Check.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace eng::detail {

void ReportFailedCheck(const char* file, int line, const char* condition, const std::string& message) {
  Log::Error(std::string(file) + ":" + std::to_string(line) + ": check failed: " + condition +
             (message.empty() ? "" : ": " + message));
}

void FailCheck(const char* file, int line, const char* condition, const std::string& message) {
  ReportFailedCheck(file, line, condition, message);
  // The log may be buffered or captured; the reason must reach the console.
  std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace eng::detail
