#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <set>
#include <string>

namespace qb {

// Names of resources being loaded. It serialises routines that load the
// same bundle and lets callers cap parallel loads; main thread only, so a
// "lock" is just membership.
class ResourceMutex {
 public:
  // False if res is locked; otherwise locks it.
  bool try_lock(const std::string& res);
  void unlock(const std::string& res);
  std::size_t MutexCount() const { return locked_set_.size(); }
  bool is_locked(const std::string& res) const { return locked_set_.count(res) != 0; }
  // Tries at once, then at the end of every frame until it holds the lock.
  eng::Routine try_lock_croutine(std::string res);

 private:
  std::set<std::string> locked_set_;
};

}  // namespace qb
