#pragma once

#include <array>
#include <cstdint>

namespace qb {

// The calendar of the seven-day sign-in and of the wheel's daily advert
// allowance. Days are local calendar days counted from 1970-01-01, so a
// cycle that runs over New Year goes on like any other week (days of the
// year would restart at 1 and leave no cycle day defined). The clock is the
// engine's, which `--clock` sets.
namespace SignCalendar {

// Today's local day number.
int32_t Today();

// The cycle day (1 to 7) of `day` in a sign-in anchored at `signDate`, the
// day just before the first cycle's first day. A clock set back before the
// anchor still gives a day of the week-long cycle.
int CycleDay(int32_t day, int32_t signDate);

// Whether `today` lies in a later cycle than the last claim: its cycle day
// is earlier than the claim's, or the claim lies a cycle day or more before
// this cycle's first day.
bool NewCycleBegun(int32_t today, int32_t signDate, int32_t lastSignDate);

// The check the home screen runs when it first becomes active: anchors the
// first cycle at the first visit (saved), clears the flags when a new cycle
// has begun, and says whether today's reward is still to be claimed.
bool CheckToday();

}  // namespace SignCalendar
}  // namespace qb
