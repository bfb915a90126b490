#pragma once

#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationDelegate.h"
#include "game/core/events/Singleton.h"

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qb {

// The game's synchronous, string-keyed event bus. Handlers run in the order
// they registered, on the poster's call, before the post returns. A handler
// whose receiver is a component is registered for that component's life (or
// while it is enabled) and leaves the bus with it; any other receiver
// unregisters itself, or holds the Subscription that Subscribe gives.
//
// The two post forms walk the handler list differently, and callers rely on
// both: a post without arguments reads the live list, so handlers added
// during it run in the same post; a post with arguments needs the list to
// stay unchanged, and a change during it ends that post with an error.
class NotificationMgr : public Singleton<NotificationMgr> {
 public:
  using NotificationDelegate = qb::NotificationDelegate;

  NotificationMgr();
  NotificationMgr(const NotificationMgr&) = delete;
  NotificationMgr& operator=(const NotificationMgr&) = delete;

  // Appends the handler to the name's list; the same handler may be there
  // more than once and then runs once per registration. A component
  // receiver keeps the registration (Component::Keep) for `lifetime`.
  void RegisterNotification(const std::string& name, NotificationDelegate handler,
                            eng::Lifetime lifetime = eng::Lifetime::UntilDestroyed);
  // The same, the registration handed back to whoever holds the result.
  eng::Subscription Subscribe(const std::string& name, NotificationDelegate handler);
  // Removes the first equal entry of the first list holding one, lists taken
  // in the order they were created. One call per registration.
  void UnRegisterNotification(const NotificationDelegate& handler);

  // Names are read in place: posting a long name allocates nothing.
  void PostNotification(std::string_view name);
  void PostNotification(NotificationArgs& args);

  NotificationArgs& GetArgsCache();
  void PutArgsCache(NotificationArgs& args);

  // The four steps of a post with arguments in one call:
  // PostNotificationWithArgs(Notifications::InitMgz, uint32_t{30}).
  template <class... P>
  void PostNotificationWithArgs(std::string_view name, P&&... params) {
    NotificationArgs& args = GetArgsCache();
    args.NotificationName.assign(name);
    (args.Add(std::forward<P>(params)), ...);
    PostNotification(args);
    PutArgsCache(args);
  }

  // Forgets every list, record and count: a fresh start for a test. No post
  // may be running.
  void Reset();

  // Handlers registered under the name; -1 when the name never had a list.
  int HandlerCount(const std::string& name) const;
  // Names with a list, in the order their lists were created.
  std::vector<std::string> Names() const;
  std::size_t CachedArgsCount() const { return m_NotificationArgsCache.size(); }

  // {name: posts} since start, both forms, listened to or not.
  nlohmann::json postedCounts() const;
  // The same for the game's bus; the program summary's "posted".
  static nlohmann::json PostedCounts();

 private:
  struct HandlerList {
    eng::CallbackList<NotificationDelegate> handlers;
  };

  HandlerList* Find(std::string_view name) const;
  void CountPost(std::string_view name);
  // The game's own names get their post counters, and the cache a few
  // records, before anything is posted: a first post in a fight adds nothing.
  void Prepare();

  // Lists in creation order; the index finds them by name. Lists are never
  // removed, and their addresses stay put while new names are added mid-post.
  std::vector<std::pair<std::string, std::unique_ptr<HandlerList>>> m_NotificationsMap;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, HandlerList*, NameHash, std::equal_to<>> index_;
  std::vector<NotificationArgs*> m_NotificationArgsCache;
  std::vector<std::unique_ptr<NotificationArgs>> records_;  // every record ever made
  std::map<std::string, std::int64_t, std::less<>> posted_;  // the game's names from the start, at 0
};

}  // namespace qb
