/*
 * Records the game's calls and plays back scripted replies. Call and CallString both go through
 * Received, which files each reply in scheduled_ under its due frame. OnFrameStart, run by
 * DeliverPending before it takes its batch, advances the frame and enqueues what is due, so those
 * replies go out in that same delivery.
 */
#include "engine/platform/ScriptedHost.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

namespace {
constexpr std::size_t kCallsKept = 1024;
}  // namespace

ScriptedHost::ScriptedHost() { calls_.reserve(kCallsKept); }

void ScriptedHost::OnCall(const std::string& call, std::string target, std::string method, std::string value,
                          int afterFrames) {
  OnCall(call, Reply{std::move(target), std::move(method),
                     [value = std::move(value)](const std::string&) { return value; }, afterFrames});
}

void ScriptedHost::OnCall(const std::string& call, Reply reply) { replies_[call].push_back(std::move(reply)); }

void ScriptedHost::Answer(const std::string& call, std::string result) { answers_[call] = std::move(result); }

void ScriptedHost::Expect(const std::string& call) {
  names_.insert(call);
  // Marking the name as already reported keeps Received from logging it.
  reportedUnknown_.insert(call);
}

// Replies already scheduled still arrive, and the recorded calls stay.
void ScriptedHost::Forget(const std::string& call) {
  replies_.erase(call);
  answers_.erase(call);
}

void ScriptedHost::Received(const std::string& method, const std::string& arg, bool returnsString) {
  auto name = names_.find(method);
  // HostCall holds a view of this string. Set nodes do not move and names_ is never erased from,
  // so the view stays valid as the set grows.
  if (name == names_.end()) name = names_.insert(method).first;
  // A whole-game autoplay makes thousands of calls: the older half goes
  // rather than the list growing (and allocating) mid-fight for ever.
  if (calls_.size() == kCallsKept) calls_.erase(calls_.begin(), calls_.begin() + kCallsKept / 2);
  calls_.push_back({*name, arg, frame_, returnsString});
  const auto it = replies_.find(method);
  const bool known = it != replies_.end() || (returnsString && answers_.contains(method));
  // The insert succeeds once per name, so an unknown call is logged the first time and not again.
  if (!known && reportedUnknown_.insert(method).second) {
    Log::Debug("ScriptedHost: no answer for " + method);
  }
  if (it == replies_.end()) return;
  for (const Reply& reply : it->second) {
    // A call in frame 5 with afterFrames 3 is due in frame 8; with 0 it is due in frame 6.
    const int due = frame_ + std::max(reply.afterFrames, 1);
    // The value is made now, from this call's argument, not when the reply falls due.
    scheduled_.emplace(due, HostMessage{reply.target, reply.method, reply.value ? reply.value(arg) : std::string()});
  }
}

void ScriptedHost::Call(const std::string& method, const std::string& arg) { Received(method, arg, false); }

std::string ScriptedHost::CallString(const std::string& method, const std::string& arg) {
  Received(method, arg, true);
  const auto it = answers_.find(method);
  return it == answers_.end() ? std::string() : it->second;
}

int ScriptedHost::CallCount(std::string_view method) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [method](const HostCall& c) { return c.method == method; }));
}

// The pointer leads into calls_, so it lasts only until the list is trimmed or cleared.
const HostCall* ScriptedHost::LastCall(std::string_view method) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->method == method) return &*it;
  }
  return nullptr;
}

void ScriptedHost::OnFrameStart() {
  ++frame_;
  // The upper bound takes in replies due in this very frame; those sharing a frame keep their
  // scheduling order.
  const auto end = scheduled_.upper_bound(frame_);
  for (auto it = scheduled_.begin(); it != end; ++it) Enqueue(std::move(it->second));
  scheduled_.erase(scheduled_.begin(), end);
}

}  // namespace eng
