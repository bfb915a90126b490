#include "game/core/services/Timer.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace qb {

namespace {
constexpr std::size_t kPreparedTimers = 16;
}  // namespace

Timer::Timer() {
  infoUseList.reserve(kPreparedTimers);
  infoCacheQueue.reserve(kPreparedTimers);
  runTaskList.reserve(kPreparedTimers);
  entries_.reserve(kPreparedTimers);
  for (std::size_t i = 0; i < kPreparedTimers; ++i) {
    entries_.push_back(std::make_unique<Info>());
    entries_.back()->cached = true;
    infoCacheQueue.push_back(entries_.back().get());
  }
}

void Timer::OnEnable() {
  NotificationMgr::Instance().RegisterNotification(Notifications::GameStart, {this, &Timer::RemoveAllTimer},
                                                   eng::Lifetime::WhileEnabled);
}

void Timer::AddTimer(float delay_time, Action func, int count) {
  if (delay_time < 0 || !func) return;
  Info* info = nullptr;
  if (!infoCacheQueue.empty()) {
    info = infoCacheQueue.back();
    infoCacheQueue.pop_back();
    info->cached = false;
  } else {
    entries_.push_back(std::make_unique<Info>());
    info = entries_.back().get();
  }
  info->time = eng::Time::realtimeSinceStartup() + delay_time;
  info->count = count;
  info->func = std::move(func);
  info->serial = ++nextSerial_;
  info->pending = true;
  infoUseList.push_back(info);
}

void Timer::ReturnToCache(Info* info) {
  info->pending = false;
  info->func = nullptr;
  if (info->cached) return;
  info->cached = true;
  infoCacheQueue.push_back(info);
}

void Timer::Update() {
  const double now = eng::Time::realtimeSinceStartup();
  runTaskList.clear();
  for (Info* info : infoUseList)
    if (info->time <= now) runTaskList.emplace_back(info, info->serial);
  // A callback may clear every timer (a level start) or add new ones, which
  // can reuse an entry collected above; the serial tells a collected entry
  // from a new use of the same record, so neither runs by mistake.
  auto stillCollected = [](Info* info, std::uint64_t serial) { return info->pending && info->serial == serial; };
  for (std::size_t i = 0; i < runTaskList.size(); ++i) {
    auto [info, serial] = runTaskList[i];
    if (!stillCollected(info, serial)) continue;
    // Moved out for the call (a copy would allocate for most callbacks) and
    // back in when the timer repeats.
    Action func = std::move(info->func);
    func();
    if (!stillCollected(info, serial)) continue;
    if (info->count == 1) {
      infoUseList.erase(std::find(infoUseList.begin(), infoUseList.end(), info));
      ReturnToCache(info);
    } else {
      info->func = std::move(func);
      --info->count;
    }
  }
  runTaskList.clear();
}

void Timer::RemoveAllTimer(NotificationArgs*) {
  for (Info* info : infoUseList) ReturnToCache(info);
  infoUseList.clear();
}

}  // namespace qb
