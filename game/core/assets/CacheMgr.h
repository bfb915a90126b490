#pragma once

#include "game/core/events/Singleton.h"

#include "engine/core/Object.h"

#include <deque>
#include <map>
#include <string>

namespace qb {

// Spare objects kept under a key for reuse, added to the boot object at
// start-up and alive for the whole run.
class CacheMgr : public SelfRegistered<CacheMgr> {
 public:
  // Takes out the first stored object under key that still exists; null if none.
  eng::Object* GetCache(const std::string& key);
  void PutCache(const std::string& key, eng::Object* o);
  std::size_t CachedCount(const std::string& key) const;

 private:
  std::map<std::string, std::deque<eng::Ref<eng::Object>>> m_Caches;
};

}  // namespace qb
