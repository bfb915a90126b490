/*
 * Holds locks as names in a set, where a failed insertion means that another routine has the name.
 */
#include "game/core/assets/ResourceMutex.h"

namespace qb {

bool ResourceMutex::try_lock(const std::string& res) { return locked_set_.insert(res).second; }

void ResourceMutex::unlock(const std::string& res) { locked_set_.erase(res); }

eng::Routine ResourceMutex::try_lock_croutine(std::string res) {
  while (!try_lock(res)) co_await eng::EndOfFrame();
}

}  // namespace qb
