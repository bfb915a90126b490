#pragma once

#include <cstdint>

namespace qb {

// The kind of a task counter entry. Task table rows are achievements; each
// level's in-level goals use Instant. The other kinds are counted like the
// rest, but nothing resets them by date.
enum class TaskType : int32_t { Daily = 1, Weekly = 2, Monthly = 3, Achievement = 4, Theme = 5, Instant = 6 };

}  // namespace qb
