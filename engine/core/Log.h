#pragma once

#include <spdlog/spdlog.h>

#include <mutex>
#include <string>
#include <vector>

namespace eng {

// The engine log. Every line goes through spdlog's default logger; the engine
// counts errors and warnings for the summary, and tests attach a LogCapture to
// assert exact texts.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Debug(const std::string& text);
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
void Write(LogLevel level, const std::string& text);

int ErrorCount();
int WarningCount();
void ResetCounts();

// Lines at or above this level reach the console (the capture sees them all).
void SetConsoleLevel(LogLevel level);
}  // namespace Log

// Collects every line logged while it lives. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  bool Contains(LogLevel level, const std::string& text) const;
  int Count(const std::string& text) const;
  int CountAt(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, const std::string&);
  std::vector<LogLine> lines_;
};

}  // namespace eng
