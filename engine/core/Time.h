#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// The local date and time the game sees (sign-in days, idle earnings, wheel).
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  int utcOffsetMinutes = 0;
  std::int64_t unixSeconds = 0;  // UTC seconds since the epoch
  int dayOfWeek = 4;             // 0 = Sunday
  int dayOfYear = 1;             // 1-based

  std::string ToIso8601() const;
};

// Where frame deltas come from: a real clock in a window, a fixed step headless.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds of unscaled time this frame advances by.
  virtual double NextDelta() = 0;
  // Real seconds since the clock started (simulated headless).
  virtual double RealSeconds() const = 0;
};

class FixedStepClock final : public FrameClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextDelta() override {
    elapsed_ += step_;
    return step_;
  }
  double RealSeconds() const override { return elapsed_; }
  double step() const { return step_; }

 private:
  double step_;
  double elapsed_ = 0;
};

class RealClock final : public FrameClock {
 public:
  RealClock();
  double NextDelta() override;
  double RealSeconds() const override;

 private:
  double start_;
  double last_;
};

// A clock that can be held: while held a frame advances by nothing and real
// time stands still too, so the game's timers, routines and real-time
// countdowns all wait (a desktop window that lost focus). The wrapped
// clock's own time keeps going and is simply not passed on.
class PausableClock final : public FrameClock {
 public:
  explicit PausableClock(std::unique_ptr<FrameClock> inner) : inner_(std::move(inner)) {}
  double NextDelta() override {
    const double delta = inner_->NextDelta();
    return paused_ ? 0.0 : delta;
  }
  double RealSeconds() const override { return paused_ ? frozen_ : inner_->RealSeconds() - held_; }
  bool paused() const { return paused_; }
  void set_paused(bool paused) {
    if (paused == paused_) return;
    if (paused)
      frozen_ = inner_->RealSeconds() - held_;
    else
      held_ = inner_->RealSeconds() - frozen_;
    paused_ = paused;
  }

 private:
  std::unique_ptr<FrameClock> inner_;
  double held_ = 0;    // real seconds spent held, not passed on
  double frozen_ = 0;  // what RealSeconds says while held
  bool paused_ = false;
};

// The calendar: the system's, or one set from `--clock` that advances with the
// unscaled game clock.
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalDateTime Now() const = 0;
};

class SystemLocalClock final : public LocalClock {
 public:
  LocalDateTime Now() const override;
};

class SetLocalClock final : public LocalClock {
 public:
  SetLocalClock(std::int64_t unixSeconds, int utcOffsetMinutes, const class Time& time);
  LocalDateTime Now() const override;
  // Moves the calendar (for tests of day changes and clocks set back).
  void Set(std::int64_t unixSeconds, int utcOffsetMinutes);

 private:
  std::int64_t unixSeconds_;
  int utcOffsetMinutes_;
  double realAtSet_;
  const class Time& time_;
};

// Parses "2024-03-03T09:05:07+08:00" (or "Z", or no offset for UTC).
std::optional<std::pair<std::int64_t, int>> ParseIso8601(const std::string& text);
LocalDateTime MakeLocalDateTime(std::int64_t unixSeconds, int utcOffsetMinutes, int millisecond = 0);

// Scaled and unscaled frame time, the time scale and the fixed step. The
// engine advances it once a frame; the static accessors read the current one.
class Time {
 public:
  Time();

  static Time& Current();
  static bool HasCurrent();

  static float deltaTime() { return Current().deltaTime_; }
  static float unscaledDeltaTime() { return Current().unscaledDeltaTime_; }
  static float fixedDeltaTime() { return Current().fixedDeltaTime_; }
  static void set_fixedDeltaTime(float step) { Current().fixedDeltaTime_ = step; }
  static float timeScale() { return Current().timeScale_; }
  // A negative scale would run the game backwards: a programming error.
  static void set_timeScale(float scale);
  static double time() { return Current().time_; }
  static double unscaledTime() { return Current().unscaledTime_; }
  static double realtimeSinceStartup() { return Current().realtimeSinceStartup_; }
  static std::int64_t frameCount() { return Current().frameCount_; }
  static bool inFixedStep() { return Current().inFixedStep_; }
  static LocalDateTime Now();

  // Engine side.
  void BeginFrame(double unscaledDelta, double realSeconds);
  void BeginFixedStep(float step);
  void EndFixedStep();
  void set_localClock(std::unique_ptr<LocalClock> clock) { localClock_ = std::move(clock); }
  LocalClock& localClock() const { return *localClock_; }
  void Install();
  void Uninstall();

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0, realtimeSinceStartup_ = 0;
  float frameDeltaBeforeFixed_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  std::unique_ptr<LocalClock> localClock_;
  Time* previous_ = nullptr;
};

// Screen size in pixels and DPI: the window's, or a setting headless.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void Set(int width, int height, float dpi = 160.0f);
};

}  // namespace eng
