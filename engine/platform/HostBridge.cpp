/*
 * Passes messages from any thread to the game's frame loop. Enqueue fills queue_ under the mutex;
 * DeliverPending swaps it into batch_ and dispatches with the mutex released, so a handler may
 * call Enqueue without deadlock.
 */
#include "engine/platform/HostBridge.h"

#include "engine/core/Log.h"

namespace eng {

void HostBridge::Enqueue(HostMessage message) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(message));
}

std::size_t HostBridge::pendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void HostBridge::DeliverPending(const std::function<void(const HostMessage&)>& dispatch) {
  if (delivering_) {
    Log::Error("HostBridge: DeliverPending called while delivering; the messages wait for the next frame");
    return;
  }
  // Runs before the lock is taken, as an override may call Enqueue, which locks the same
  // non-recursive mutex.
  OnFrameStart();
  if (!dispatch) return;

  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    batch_.swap(queue_);
  }
  delivering_ = true;
  try {
    while (!batch_.empty()) {
      const HostMessage message = std::move(batch_.front());
      // Popped before dispatch, so a message whose handler throws is not delivered again.
      batch_.pop_front();
      dispatch(message);
    }
  } catch (...) {
    // What was not delivered yet goes back in front of anything queued since.
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.begin(), std::make_move_iterator(batch_.begin()), std::make_move_iterator(batch_.end()));
    batch_.clear();
    delivering_ = false;
    throw;
  }
  delivering_ = false;
}

}  // namespace eng
