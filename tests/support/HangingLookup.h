#pragma once

#include "engine/net/HttpClient.h"

#include <atomic>
#include <future>
#include <memory>
#include <string>

namespace eng::test {

// A name lookup that never returns while the test runs, as a resolver does
// when its server does not answer. Each call blocks on a thread of the HTTP
// client's; destruction lets the blocked calls go (they answer nothing) so
// no thread outlives the process's tests.
class HangingLookup {
 public:
  HangingLookup() : state_(std::make_shared<State>()) { state_->released = state_->release.get_future().share(); }
  ~HangingLookup() { state_->release.set_value(); }
  HangingLookup(const HangingLookup&) = delete;
  HangingLookup& operator=(const HangingLookup&) = delete;

  NameLookup lookup() const {
    return [state = state_](const std::string&) {
      ++state->calls;
      state->released.wait();
      return NameLookupResult{{}, "released"};
    };
  }
  int calls() const { return state_->calls; }

 private:
  struct State {
    std::promise<void> release;
    std::shared_future<void> released;
    std::atomic<int> calls{0};
  };
  std::shared_ptr<State> state_;
};

}  // namespace eng::test
