/*
 * Turns the local clock into whole day numbers and places them in a seven-day cycle counted from
 * the saved anchor. CheckToday must anchor first and reset second, because the flag it finally
 * reads may belong to a finished cycle.
 */
#include "game/screens/sign/SignCalendar.h"

#include "game/profile/PlayerData.h"

#include "engine/core/Time.h"

namespace qb::SignCalendar {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int32_t Today() {
  const eng::LocalDateTime now = eng::Time::HasCurrent() ? eng::Time::Now() : eng::SystemLocalClock().Now();
  return static_cast<int32_t>(FloorDiv(now.unixSeconds + int64_t{now.utcOffsetMinutes} * 60, kSecondsPerDay));
}

int CycleDay(int32_t day, int32_t signDate) {
  // With anchor 100, day 101 gives 1, day 107 gives remainder 0 and so 7, and day 99 gives -1,
  // raised to 6.
  int r = static_cast<int>((int64_t{day} - signDate) % 7);
  if (r < 0) r += 7;
  return r == 0 ? 7 : r;
}

bool NewCycleBegun(int32_t today, int32_t signDate, int32_t lastSignDate) {
  const int a = CycleDay(today, signDate);
  const int b = CycleDay(lastSignDate, signDate);
  // Catches a gap that the cycle days hide: with anchor 100, a claim on 101 and today 108 are both
  // cycle day 1, but 7 days apart.
  return a < b || int64_t{today} - lastSignDate >= a;
}

bool CheckToday() {
  PlayerData& profile = PlayerData::Instance();
  GameData& data = profile.my_GameData;
  const int32_t today = Today();
  if (data.signDate == 0) {
    data.signDate = today - 1;
    data.lastSignDate = today - 1;
    profile.SaveData();
  }
  if (NewCycleBegun(today, data.signDate, data.lastSignDate)) profile.ResetSignDate();
  return profile.GetSignDate()[static_cast<std::size_t>(CycleDay(today, data.signDate) - 1)] == 0;
}

}  // namespace qb::SignCalendar
