/*
 * Supplies the engine's time: the calendar conversions, the clocks that give real or set local
 * time, and the per-frame counters that the game reads. A Time object is reached through Current()
 * after Install(), and the frame loop drives it with BeginFrame and with pairs of BeginFixedStep
 * and EndFixedStep. SetLocalClock derives its date from that Time's unscaled total, so it moves
 * with the frames and ignores the time scale. The screen size and density are kept here as well,
 * as one process-wide setting.
 */
#include "engine/core/Time.h"

#include "engine/core/Check.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>

namespace eng {
namespace {

Time* g_time = nullptr;

struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 160.0f;
};
ScreenState& ScreenSettings() {
  static ScreenState s;
  return s;
}

// The steady clock has no fixed starting point, so only differences between two readings mean
// anything.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Days from 1970-01-01 for a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1, where plain division would give 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March becomes month 0, and (153 * month + 2) / 5 gives the days before it: 0 for March, 31 for
  // April, 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 days make 400 years, and 719468 is the count from 0000-03-01 to 1970-01-01, so that
  // 1970-01-01 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March-based years; the last line moves
// January and February back into the next calendar year.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

std::string LocalDateTime::ToIso8601() const {
  char buf[64];
  int off = utcOffsetMinutes;
  // The sign is taken before dividing: -30 minutes must print as "-00:30", and -30 / 60 alone
  // would give 0 and lose it.
  char sign = off < 0 ? '-' : '+';
  if (off < 0) off = -off;
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", year, month, day, hour, minute, second,
                sign, off / 60, off % 60);
  return buf;
}

LocalDateTime MakeLocalDateTime(std::int64_t unixSeconds, int utcOffsetMinutes, int millisecond) {
  LocalDateTime t;
  t.unixSeconds = unixSeconds;
  t.utcOffsetMinutes = utcOffsetMinutes;
  t.millisecond = millisecond;
  std::int64_t local = unixSeconds + static_cast<std::int64_t>(utcOffsetMinutes) * 60;
  // Rounds down before 1970: local -1 gives day -1 and second 86399, which is 23:59:59 on
  // 1969-12-31.
  std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  std::int64_t secs = local - days * 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs % 3600 / 60);
  t.second = static_cast<int>(secs % 60);
  // Sunday is 0. Adding 11 keeps the value positive for days before 1970: day 0 gives 4, Thursday,
  // and day -1 gives 3, Wednesday.
  t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1) + 1);
  return t;
}

// Returns the UTC seconds and the offset in minutes. "1970-01-01T02:00+02:00" gives 7200 - 120 *
// 60 = 0 with offset 120. Without a zone the text is taken as UTC, and fractions of a second are
// accepted but dropped.
std::optional<std::pair<std::int64_t, int>> ParseIso8601(const std::string& text) {
  static const std::regex pattern(
      R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?(Z|[+-]\d{2}:?\d{2})?$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  int year = std::stoi(m[1]), month = std::stoi(m[2]), day = std::stoi(m[3]);
  int hour = std::stoi(m[4]), minute = std::stoi(m[5]), second = m[6].matched ? std::stoi(m[6]) : 0;
  // Second 60 is allowed for leap seconds; it comes out as the first second of the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  int offset = 0;
  if (m[7].matched && m[7].str() != "Z") {
    std::string o = m[7].str();
    int sign = o[0] == '-' ? -1 : 1;
    std::string digits;
    for (char c : o.substr(1))
      if (c != ':') digits += c;
    offset = sign * (std::stoi(digits.substr(0, 2)) * 60 + std::stoi(digits.substr(2, 2)));
  }
  std::int64_t local = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return std::make_pair(local - static_cast<std::int64_t>(offset) * 60, offset);
}

RealClock::RealClock() : start_(SteadySeconds()), last_(start_) {}

double RealClock::NextDelta() {
  double now = SteadySeconds();
  double delta = now - last_;
  // Moves to the real time even when the step is cut, so the time cut off is dropped and not made
  // up in later frames.
  last_ = now;
  // A stall (debugger, window drag) must not become one giant step.
  return delta > 0.25 ? 0.25 : delta;
}

double RealClock::RealSeconds() const { return SteadySeconds() - start_; }

LocalDateTime SystemLocalClock::Now() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return MakeLocalDateTime(secs, static_cast<int>(local.tm_gmtoff / 60), ms);
}

SetLocalClock::SetLocalClock(std::int64_t unixSeconds, int utcOffsetMinutes, const Time& time)
    : unixSeconds_(unixSeconds), utcOffsetMinutes_(utcOffsetMinutes), realAtSet_(time.unscaledTime()), time_(time) {}

LocalDateTime SetLocalClock::Now() const {
  // Whole milliseconds, so sixty steps of 1/60 s make exactly one second.
  auto ms = static_cast<std::int64_t>(std::llround((time_.unscaledTime() - realAtSet_) * 1000.0));
  return MakeLocalDateTime(unixSeconds_ + ms / 1000, utcOffsetMinutes_, static_cast<int>(ms % 1000));
}

// Restarts the elapsed part from now; otherwise the time since the previous setting would be added
// to the new date.
void SetLocalClock::Set(std::int64_t unixSeconds, int utcOffsetMinutes) {
  unixSeconds_ = unixSeconds;
  utcOffsetMinutes_ = utcOffsetMinutes;
  realAtSet_ = time_.unscaledTime();
}

Time::Time() : localClock_(std::make_unique<SystemLocalClock>()) {}

Time& Time::Current() {
  QB_CHECK(g_time, "no engine time installed");
  return *g_time;
}

bool Time::HasCurrent() { return g_time != nullptr; }

void Time::set_timeScale(float scale) {
  QB_CHECK(scale >= 0, "time scale " + std::to_string(scale) + " is negative");
  Current().timeScale_ = scale;
}

// Remembers the Time installed before, so installs can nest. They must be undone in reverse order,
// since Uninstall does nothing for one that is not current.
void Time::Install() {
  previous_ = g_time;
  g_time = this;
}

void Time::Uninstall() {
  if (g_time == this) g_time = previous_;
}

LocalDateTime Time::Now() { return Current().localClock_->Now(); }

// With a time scale of 0.5, a step of 0.02 adds 0.02 to the unscaled total and 0.01 to the scaled
// one. The totals add the double values, not the rounded float deltas.
void Time::BeginFrame(double unscaledDelta, double realSeconds) {
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
  deltaTime_ = static_cast<float>(unscaledDelta * timeScale_);
  unscaledTime_ += unscaledDelta;
  time_ += unscaledDelta * timeScale_;
  realtimeSinceStartup_ = realSeconds;
}

// Lets code in a fixed step read the step as its delta time; EndFixedStep restores the frame's
// own. Pairs must not nest, as a second begin would overwrite the saved value.
void Time::BeginFixedStep(float step) {
  inFixedStep_ = true;
  frameDeltaBeforeFixed_ = deltaTime_;
  deltaTime_ = step;
}

void Time::EndFixedStep() {
  inFixedStep_ = false;
  deltaTime_ = frameDeltaBeforeFixed_;
}

int Screen::width() { return ScreenSettings().width; }
int Screen::height() { return ScreenSettings().height; }
float Screen::dpi() { return ScreenSettings().dpi; }
void Screen::Set(int width, int height, float dpi) { ScreenSettings() = {width, height, dpi}; }

}  // namespace eng
