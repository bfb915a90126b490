#pragma once

#include "game/core/events/Singleton.h"

#include <cstdint>
#include <vector>
#include <functional>
#include <memory>
#include <vector>

namespace qb {

class NotificationArgs;

// The shared real-time timer: callbacks after a delay of real seconds,
// unaffected by slow motion. The callbacks belong to no object and survive
// scene loads; every level start (GameStart) discards the pending ones.
class Timer : public MonoSingleton<Timer> {
 public:
  using Action = std::function<void()>;

  struct Info {
    double time = 0;  // real time since start-up at which it is due
    std::int32_t count = 0;
    Action func;

   private:
    friend class Timer;
    std::uint64_t serial = 0;  // which AddTimer filled it
    bool pending = false;      // in infoUseList
    bool cached = false;       // in infoCacheQueue
  };

  // Made with entries ready for a fight's worth of timers at once.
  Timer();

  void OnEnable() override;
  void Update() override;

  // Runs func once delay_time real seconds from now, at the timer's frame
  // step (never inside this call); with count n it then runs on each of the
  // next n - 1 frames too. A negative delay or an empty func is dropped.
  void AddTimer(float delay_time, Action func, int count = 1);
  void RemoveAllTimer(NotificationArgs* args = nullptr);

  std::size_t PendingCount() const { return infoUseList.size(); }
  std::size_t CachedCount() const { return infoCacheQueue.size(); }

 private:
  void ReturnToCache(Info* info);

  std::vector<Info*> infoUseList;
  std::vector<Info*> infoCacheQueue;  // used last-in first-out: keeps its storage
  std::vector<std::pair<Info*, std::uint64_t>> runTaskList;
  std::vector<std::unique_ptr<Info>> entries_;  // owns every entry ever made
  std::uint64_t nextSerial_ = 0;
};

}  // namespace qb
