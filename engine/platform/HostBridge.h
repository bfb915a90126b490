#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace eng {

// A message from the host to the game: call `method` with `value` on the
// scene object named `target`.
struct HostMessage {
  std::string target;
  std::string method;
  std::string value;

  friend bool operator==(const HostMessage&, const HostMessage&) = default;
};

// The game's line to the platform it runs on (adverts, store, vibration,
// device queries). The game calls host methods by name with one string; the
// host answers later by queueing messages, which the engine delivers at the
// start of a frame through a dispatcher of its own (it finds the target object
// and calls the named method registered on its components). So an answer
// never arrives inside the call that asked for it.
class HostBridge {
 public:
  virtual ~HostBridge() = default;

  virtual void Call(const std::string& method, const std::string& arg) = 0;
  // The host methods that answer with a string at once.
  virtual std::string CallString(const std::string& method, const std::string& arg) = 0;

  // Queues a message for the next frame. Safe from any thread.
  void Enqueue(HostMessage message);

  // Delivers, in order, every message queued before this call; a message queued
  // while they are delivered waits for the next frame. With an empty
  // dispatcher nothing is delivered and nothing is lost.
  void DeliverPending(const std::function<void(const HostMessage&)>& dispatch);

  std::size_t pendingCount() const;

 protected:
  // Runs first thing in DeliverPending, once a frame: a host that answers
  // after some frames queues the answers due now.
  virtual void OnFrameStart() {}

 private:
  mutable std::mutex mutex_;
  std::deque<HostMessage> queue_;
  // The batch being delivered; swapped with queue_ each frame so that both
  // keep their storage (a fresh deque allocates even when empty).
  std::deque<HostMessage> batch_;
  bool delivering_ = false;
};

}  // namespace eng
