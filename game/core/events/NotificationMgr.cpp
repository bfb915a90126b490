#include "game/core/events/NotificationMgr.h"

#include "game/core/events/Notifications.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace qb {

namespace {
// Posts nested this deep find their records ready.
constexpr int kPreparedRecords = 8;
// Room in each for the longest of the game's names and parameter lists.
constexpr std::size_t kNameRoom = 48;
constexpr std::size_t kParamRoom = 8;
}  // namespace

NotificationMgr::NotificationMgr() { Prepare(); }

void NotificationMgr::Prepare() {
  for (const char* name : Notifications::All) posted_.emplace(name, 0);
  m_NotificationArgsCache.reserve(kPreparedRecords);
  for (int i = 0; i < kPreparedRecords; ++i) {
    records_.push_back(std::make_unique<NotificationArgs>());
    NotificationArgs& record = *records_.back();
    record.owner_ = this;
    record.NotificationName.reserve(kNameRoom);
    record.Params.reserve(kParamRoom);
    PutArgsCache(record);
  }
}

NotificationMgr::HandlerList* NotificationMgr::Find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : it->second;
}

eng::Subscription NotificationMgr::Subscribe(const std::string& name, NotificationDelegate handler) {
  HandlerList* list = Find(name);
  if (!list) {
    auto made = std::make_unique<HandlerList>();
    list = made.get();
    m_NotificationsMap.emplace_back(name, std::move(made));
    index_.emplace(name, list);
  }
  return list->handlers.Add(std::move(handler));
}

void NotificationMgr::RegisterNotification(const std::string& name, NotificationDelegate handler,
                                           eng::Lifetime lifetime) {
  eng::Component* owner = handler.component();
  eng::Subscription subscription = Subscribe(name, std::move(handler));
  if (owner)
    owner->Keep(std::move(subscription), lifetime);
  else
    subscription.Detach();
}

void NotificationMgr::UnRegisterNotification(const NotificationDelegate& handler) {
  for (auto& [name, list] : m_NotificationsMap)
    if (list->handlers.RemoveFirst([&](const NotificationDelegate& d) { return d == handler; })) return;
}

void NotificationMgr::CountPost(std::string_view name) {
  auto it = posted_.find(name);
  if (it == posted_.end()) it = posted_.emplace(std::string(name), 0).first;
  ++it->second;
}

void NotificationMgr::PostNotification(std::string_view name) {
  CountPost(name);
  HandlerList* list = Find(name);
  if (!list) return;
  // The length is read again before every call, so handlers added during
  // the post run in it too.
  list->handlers.InvokeLive([] { return true; }, nullptr);
}

void NotificationMgr::PostNotification(NotificationArgs& args) {
  // The record stays out of the cache until the post returns, so its name
  // holds still while the handlers run.
  const std::string& name = args.NotificationName;
  CountPost(name);
  HandlerList* list = Find(name);
  if (!list) return;
  const std::uint64_t version = list->handlers.version();
  bool whole = list->handlers.InvokeLive([&] { return list->handlers.version() == version; }, &args);
  if (!whole)
    eng::Log::Error("NotificationMgr: the handlers of \"" + name +
                    "\" changed during a post with arguments; the post ends here");
}

NotificationArgs& NotificationMgr::GetArgsCache() {
  if (m_NotificationArgsCache.empty()) {
    records_.push_back(std::make_unique<NotificationArgs>());
    NotificationArgs& made = *records_.back();
    made.owner_ = this;
    return made;
  }
  // Taken from the back, where PutArgsCache returns them: the cache works
  // as a stack and never walks its storage forward, so posts allocate nothing.
  NotificationArgs* args = m_NotificationArgsCache.back();
  m_NotificationArgsCache.pop_back();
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

void NotificationMgr::Reset() {
  m_NotificationsMap.clear();
  index_.clear();
  m_NotificationArgsCache.clear();
  records_.clear();
  posted_.clear();
  Prepare();
}

int NotificationMgr::HandlerCount(const std::string& name) const {
  HandlerList* list = Find(name);
  return list ? list->handlers.size() : -1;
}

std::vector<std::string> NotificationMgr::Names() const {
  std::vector<std::string> names;
  names.reserve(m_NotificationsMap.size());
  for (const auto& entry : m_NotificationsMap) names.push_back(entry.first);
  return names;
}

nlohmann::json NotificationMgr::postedCounts() const {
  nlohmann::json counts = nlohmann::json::object();
  for (const auto& [name, count] : posted_)
    if (count > 0) counts[name] = count;
  return counts;
}

nlohmann::json NotificationMgr::PostedCounts() { return Instance().postedCounts(); }

}  // namespace qb
