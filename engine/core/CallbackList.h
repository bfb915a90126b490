#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
// What a subscription takes itself out of.
class SubscriptionSource {
 public:
  virtual ~SubscriptionSource() = default;
  virtual void Release(std::uint64_t id) = 0;
  virtual bool Holds(std::uint64_t id) const = 0;
};
}  // namespace detail

// One registration in a callback list (event bus, input, UI, scene loads,
// animation events). Releasing it, destroying it, or destroying the
// component that keeps it (Component::Keep) takes the callback out; from then
// on it is never called, not even later in a dispatch already running. A
// subscription outliving its list does nothing. Move-only.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::SubscriptionSource> source, std::uint64_t id)
      : source_(std::move(source)), id_(id) {}
  Subscription(Subscription&& other) noexcept
      : source_(std::move(other.source_)), action_(std::move(other.action_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Release();
      source_ = std::move(other.source_);
      action_ = std::move(other.action_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  // A registration kept somewhere other than a callback list: releasing
  // runs `release` once.
  static Subscription OnRelease(std::function<void()> release) {
    auto action = std::make_shared<Action>(std::move(release));
    Subscription s(action, 1);
    s.action_ = std::move(action);
    return s;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Release(); }

  void Release() {
    if (id_ == 0) return;
    if (auto source = source_.lock()) source->Release(id_);
    id_ = 0;
    source_.reset();
    action_.reset();
  }
  // Lets the registration stay until it is removed some other way (the
  // event bus's UnRegisterNotification); this handle forgets it.
  void Detach() {
    id_ = 0;
    source_.reset();
    action_.reset();
  }
  // Still registered: not released, and still in a list that exists.
  bool active() const {
    if (id_ == 0) return false;
    auto source = source_.lock();
    return source && source->Holds(id_);
  }

 private:
  struct Action : detail::SubscriptionSource {
    explicit Action(std::function<void()> fn) : release(std::move(fn)) {}
    void Release(std::uint64_t) override {
      auto fn = std::move(release);
      release = nullptr;
      if (fn) fn();
    }
    bool Holds(std::uint64_t) const override { return static_cast<bool>(release); }
    std::function<void()> release;
  };

  std::weak_ptr<detail::SubscriptionSource> source_;
  std::shared_ptr<Action> action_;
  std::uint64_t id_ = 0;
};

// An ordered list of callbacks of type Fn (any copyable callable). Every
// callback added hands back a Subscription. A copy of a list starts empty:
// subscriptions belong to the list they were made on.
//
// Two walks: Invoke calls the callbacks present when it starts, skipping
// any removed meanwhile (listeners added during it wait for the next one);
// InvokeLive indexes the live list and reads its length again before every
// call, for the event bus, whose handlers added during a post run in it.
template <class Fn>
class CallbackList {
 public:
  CallbackList() = default;
  CallbackList(const CallbackList&) : CallbackList() {}
  CallbackList& operator=(const CallbackList&) { return *this; }

  Subscription Add(Fn fn) {
    Core& core = Own();
    auto entry = std::make_shared<Entry>(Entry{++core.nextId, std::move(fn)});
    core.entries.push_back(entry);
    // The first walk's snapshot has room for every callback from the start,
    // so a button's first press allocates nothing.
    if (core.walks.empty()) core.walks.emplace_back();
    core.walks.front().reserve(core.entries.size());
    ++core.version;
    return Subscription(core_, entry->id);
  }

  // Removes the first (or last) callback the predicate accepts; true if one was.
  template <class Pred>
  bool RemoveFirst(Pred pred) {
    return core_ && core_->RemoveWhere(core_->entries.begin(), core_->entries.end(), pred);
  }
  template <class Pred>
  bool RemoveLast(Pred pred) {
    return core_ && core_->RemoveWhere(core_->entries.rbegin(), core_->entries.rend(), pred);
  }
  template <class Pred>
  bool Contains(Pred pred) const {
    if (core_)
      for (const auto& e : core_->entries)
        if (pred(e->fn)) return true;
    return false;
  }
  void Clear() {
    if (!core_) return;
    for (auto& e : core_->entries) e->live = false;
    core_->entries.clear();
    ++core_->version;
  }

  int size() const { return core_ ? static_cast<int>(core_->entries.size()) : 0; }
  bool empty() const { return size() == 0; }
  // Bumped on every add and removal.
  std::uint64_t version() const { return core_ ? core_->version : 0; }

  template <class... A>
  void Invoke(A&&... args) const {
    if (!core_) return;
    // The walk holds the list's state, so a callback may drop the list's owner.
    // It goes over a snapshot, kept in the state by nesting depth and reused
    // (a deque keeps the outer walks in place), so invoking allocates nothing
    // once each depth has held the longest list.
    auto core = core_;
    if (core->walks.size() <= core->depth) core->walks.emplace_back();
    std::vector<std::shared_ptr<Entry>>& walk = core->walks[core->depth];
    walk.assign(core->entries.begin(), core->entries.end());
    ++core->depth;
    struct Leave {
      Core& core;
      std::vector<std::shared_ptr<Entry>>& walk;
      ~Leave() {
        walk.clear();
        --core.depth;
      }
    } leave{*core, walk};
    for (const auto& e : walk)
      if (e->live) e->fn(args...);
  }

  // Stops early (returning false) when `keepGoing` says so after a call.
  template <class KeepGoing, class... A>
  bool InvokeLive(KeepGoing keepGoing, A&&... args) const {
    if (!core_) return true;
    auto core = core_;
    for (std::size_t i = 0; i < core->entries.size(); ++i) {
      std::shared_ptr<Entry> e = core->entries[i];
      e->fn(args...);
      if (!keepGoing()) return false;
    }
    return true;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Fn fn;
    bool live = true;
  };
  struct Core : detail::SubscriptionSource {
    std::vector<std::shared_ptr<Entry>> entries;
    std::deque<std::vector<std::shared_ptr<Entry>>> walks;  // snapshots of Invoke, by depth
    std::size_t depth = 0;
    std::uint64_t nextId = 0;
    std::uint64_t version = 0;

    void Release(std::uint64_t id) override { RemoveWhere(entries.begin(), entries.end(), id); }
    bool Holds(std::uint64_t id) const override {
      for (const auto& e : entries)
        if (e->id == id) return true;
      return false;
    }
    template <class It, class Pred>
    bool RemoveWhere(It begin, It end, const Pred& pred) {
      for (It it = begin; it != end; ++it) {
        bool match;
        if constexpr (std::is_same_v<Pred, std::uint64_t>)
          match = (*it)->id == pred;
        else
          match = pred((*it)->fn);
        if (!match) continue;
        (*it)->live = false;
        if constexpr (std::is_same_v<It, typename std::vector<std::shared_ptr<Entry>>::iterator>)
          entries.erase(it);
        else
          entries.erase(std::next(it).base());
        ++version;
        return true;
      }
      return false;
    }
  };

  Core& Own() {
    if (!core_) core_ = std::make_shared<Core>();
    return *core_;
  }

  std::shared_ptr<Core> core_;
};

}  // namespace eng
