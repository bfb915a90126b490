#include "game/core/events/NotificationMgr.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace qb {

NotificationMgr::HandlerList* NotificationMgr::Find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : it->second;
}

void NotificationMgr::RegisterNotification(const std::string& name, NotificationDelegate handler) {
  HandlerList* list = Find(name);
  if (!list) {
    auto made = std::make_unique<HandlerList>();
    list = made.get();
    m_NotificationsMap.emplace_back(name, std::move(made));
    index_.emplace(name, list);
  }
  list->handlers.push_back(std::move(handler));
  ++list->version;
}

void NotificationMgr::UnRegisterNotification(const NotificationDelegate& handler) {
  for (auto& [name, list] : m_NotificationsMap) {
    auto& handlers = list->handlers;
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) continue;
    handlers.erase(it);
    ++list->version;
    return;
  }
}

void NotificationMgr::PostNotification(const std::string& name) {
  ++posted_[name];
  HandlerList* list = Find(name);
  if (!list) return;
  // The length is read again before every call, so handlers added during
  // the post run in it too.
  for (std::size_t i = 0; i < list->handlers.size(); ++i) {
    // A copy: the handler may grow the list and move its storage.
    const std::shared_ptr<const NotificationDelegate::Function> handler = list->handlers[i].function();
    if (handler) (*handler)(nullptr);
  }
}

void NotificationMgr::PostNotification(NotificationArgs& args) {
  const std::string name = args.NotificationName;
  ++posted_[name];
  HandlerList* list = Find(name);
  if (!list) return;
  const std::uint64_t version = list->version;
  for (std::size_t i = 0; i < list->handlers.size(); ++i) {
    const std::shared_ptr<const NotificationDelegate::Function> handler = list->handlers[i].function();
    if (handler) (*handler)(&args);
    if (list->version != version) {
      eng::Log::Error("NotificationMgr: the handlers of \"" + name +
                      "\" changed during a post with arguments; the post ends here");
      return;
    }
  }
}

NotificationArgs& NotificationMgr::GetArgsCache() {
  if (m_NotificationArgsCache.empty()) {
    records_.push_back(std::make_unique<NotificationArgs>());
    NotificationArgs& made = *records_.back();
    made.owner_ = this;
    return made;
  }
  NotificationArgs* args = m_NotificationArgsCache.front();
  m_NotificationArgsCache.pop_front();
  args->cached_ = false;
  args->NotificationName.clear();
  args->Params.clear();
  return *args;
}

void NotificationMgr::PutArgsCache(NotificationArgs& args) {
  // Only our own records, and each at most once: a record in the cache twice
  // would be handed to two nested posts at the same time.
  if (args.owner_ != this || args.cached_) return;
  args.cached_ = true;
  m_NotificationArgsCache.push_back(&args);
}

int NotificationMgr::HandlerCount(const std::string& name) const {
  HandlerList* list = Find(name);
  return list ? static_cast<int>(list->handlers.size()) : -1;
}

std::vector<std::string> NotificationMgr::Names() const {
  std::vector<std::string> names;
  names.reserve(m_NotificationsMap.size());
  for (const auto& entry : m_NotificationsMap) names.push_back(entry.first);
  return names;
}

nlohmann::json NotificationMgr::postedCounts() const {
  nlohmann::json counts = nlohmann::json::object();
  for (const auto& [name, count] : posted_) counts[name] = count;
  return counts;
}

nlohmann::json NotificationMgr::PostedCounts() { return Instance().postedCounts(); }

}  // namespace qb
