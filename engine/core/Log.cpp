/*
 * Passes each log line to the error and warning counters, to the attached captures and to spdlog.
 * The level functions all go through Log::Write, and the counters and captures share one static
 * state. A LogCapture registers its own address there when built and takes it out when destroyed,
 * so Write does not reach one that is gone.
 */
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {
namespace {

struct LogState {
  int errors = 0;
  int warnings = 0;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  // Built on first use, so a line logged from another file's static initializer finds it ready.
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  // Reached only by a value outside the enum.
  return spdlog::level::info;
}

}  // namespace

namespace Log {

void Write(LogLevel level, const std::string& text) {
  LogState& state = State();
  if (level == LogLevel::Error) ++state.errors;
  if (level == LogLevel::Warning) ++state.warnings;
  // Runs before spdlog applies its level, so lines hidden from the console are captured too.
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, text});
  // The text is passed as an argument and not as the format string, so braces in it print as they
  // are.
  spdlog::log(ToSpd(level), "{}", text);
}

void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
void Info(const std::string& text) { Write(LogLevel::Info, text); }
void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Error(const std::string& text) { Write(LogLevel::Error, text); }

int ErrorCount() { return State().errors; }
int WarningCount() { return State().warnings; }
void ResetCounts() {
  State().errors = 0;
  State().warnings = 0;
}

void SetConsoleLevel(LogLevel level) { spdlog::set_level(ToSpd(level)); }

}  // namespace Log

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  // The other captures keep their order, so captures may end in any order and not only the reverse
  // of how they began.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// Compares whole texts: "load" does not match "load failed".
int LogCapture::Count(const std::string& text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountAt(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace eng
