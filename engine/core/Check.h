#pragma once

#include <string>

namespace eng::detail {
// Logs "<file>:<line>: check failed: <condition>: <message>" as an error.
void ReportFailedCheck(const char* file, int line, const char* condition, const std::string& message);
// The same, then ends the program: what follows would work on broken state.
[[noreturn]] void FailCheck(const char* file, int line, const char* condition, const std::string& message);
}  // namespace eng::detail

// Contracts between parts of the program, active in every build (Release and
// the sanitizer build included; NDEBUG changes nothing). QB_CHECK stops the
// program; QB_CHECK_OR_RETURN logs and leaves the function with the value
// given (nothing, for a void function), for a caller's mistake the program
// can step over. Bad data is not a contract: loaders log it and go on.
#define QB_CHECK(condition, message)                                          \
  do {                                                                        \
    if (!(condition)) ::eng::detail::FailCheck(__FILE__, __LINE__, #condition, (message)); \
  } while (false)

#define QB_CHECK_OR_RETURN(condition, message, ...)                                  \
  do {                                                                               \
    if (!(condition)) {                                                              \
      ::eng::detail::ReportFailedCheck(__FILE__, __LINE__, #condition, (message));   \
      return __VA_ARGS__;                                                            \
    }                                                                                \
  } while (false)
