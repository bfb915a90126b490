/*
 * Queues spare objects by string key, oldest handed out first; GetCache discards references to
 * destroyed objects on its way to a live one.
 */
#include "game/core/assets/CacheMgr.h"

namespace qb {

eng::Object* CacheMgr::GetCache(const std::string& key) {
  auto it = m_Caches.find(key);
  if (it == m_Caches.end()) return nullptr;
  auto& list = it->second;
  while (!list.empty()) {
    eng::Ref<eng::Object> first = list.front();
    list.pop_front();
    if (first) return first.get();
  }
  return nullptr;
}

void CacheMgr::PutCache(const std::string& key, eng::Object* o) {
  if (o) m_Caches[key].emplace_back(o);
}

std::size_t CacheMgr::CachedCount(const std::string& key) const {
  auto it = m_Caches.find(key);
  if (it == m_Caches.end()) return 0;
  // Dead references stay queued until GetCache reaches them, so size() would overcount.
  std::size_t live = 0;
  for (const auto& ref : it->second)
    if (ref) ++live;
  return live;
}

}  // namespace qb
