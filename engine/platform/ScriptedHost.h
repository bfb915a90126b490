#pragma once

#include "engine/platform/HostBridge.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One call the game made to the host. The name is the host's own copy, kept
// as long as the host.
struct HostCall {
  std::string_view method;
  std::string arg;
  int frame = 0;               // the scripted host's frame when it came
  bool returnsString = false;  // CallString rather than Call
};

// A host for tests, the bot and headless runs: a table from call name to the
// messages it answers with, each after so many frames, and a table of the
// answers of the string-returning calls. Every call is recorded. A call it has
// no entry for is recorded and answered with nothing (an empty string for
// CallString), which is how a test makes a host that never answers.
class ScriptedHost final : public HostBridge {
 public:
  // The value of a reply, made from the argument of the call it answers.
  using ValueFn = std::function<std::string(const std::string& arg)>;

  struct Reply {
    std::string target;
    std::string method;
    ValueFn value;
    // Frames until it is delivered: 1 is the start of the next frame. Less
    // than 1 counts as 1; an answer never comes inside the call.
    int afterFrames = 1;
  };

  // On each `call`, send `method`(`value`) to `target` after `afterFrames`.
  // Several replies to one call go in the order they were added.
  void OnCall(const std::string& call, std::string target, std::string method, std::string value,
              int afterFrames = 1);
  void OnCall(const std::string& call, Reply reply);
  // What CallString(`call`, ...) returns.
  void Answer(const std::string& call, std::string result);
  // A call that needs no answer (a buzz): recorded like any other, but its
  // name is kept from now on and it is not reported as unanswered, so its
  // first call in a fight allocates nothing.
  void Expect(const std::string& call);
  // Drops the replies and the answer for `call`: from now on it is unknown.
  void Forget(const std::string& call);

  ScriptedHost();

  void Call(const std::string& method, const std::string& arg) override;
  std::string CallString(const std::string& method, const std::string& arg) override;

  // The calls received, oldest first; a long run keeps the latest 512 to
  // 1024 of them (see kCallsKept).
  const std::vector<HostCall>& calls() const { return calls_; }
  int CallCount(std::string_view method) const;
  // The latest call of `method`, or null.
  const HostCall* LastCall(std::string_view method) const;
  void ClearCalls() { calls_.clear(); }

  // Frames started so far (one per DeliverPending).
  int frame() const { return frame_; }
  // Replies scheduled and not yet queued.
  std::size_t scheduledCount() const { return scheduled_.size(); }

 protected:
  void OnFrameStart() override;

 private:
  void Received(const std::string& method, const std::string& arg, bool returnsString);

  std::map<std::string, std::vector<Reply>, std::less<>> replies_;
  std::map<std::string, std::string, std::less<>> answers_;
  // Room for a long run's calls is made up front and each call name is kept
  // once, so recording a call (a buzz on every kill) allocates nothing.
  std::vector<HostCall> calls_;
  std::set<std::string, std::less<>> names_;
  // Due frame, then the order they were scheduled in.
  std::multimap<int, HostMessage> scheduled_;
  std::set<std::string, std::less<>> reportedUnknown_;
  int frame_ = 0;
};

}  // namespace eng
