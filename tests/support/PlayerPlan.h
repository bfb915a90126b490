#pragma once

#include "ScreenTaps.h"

#include "game/core/ui/MainFormLayer.h"

#include "engine/input/ScriptedInput.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qb::test {

// A player's way through the game's screens, one step at a time: each frame
// (from the runner's frame hook) the current step is tried, and when it
// says it is done the next one starts. A test that stalls names the step it
// stalled in.
class Plan {
 public:
  using Step = std::function<bool(int frame)>;

  Plan& Then(std::string name, Step step) {
    steps_.emplace_back(std::move(name), std::move(step));
    return *this;
  }
  void Run(int frame) {
    if (at_ < steps_.size() && steps_[at_].second(frame)) ++at_;
  }
  bool done() const { return at_ == steps_.size(); }
  std::string stalledIn() const { return done() ? "nothing" : steps_[at_].first; }

 private:
  std::vector<std::pair<std::string, Step>> steps_;
  std::size_t at_ = 0;
};

// The screen on top of the main layer, if it is `form`.
inline bool OnTop(const char* form) {
  MainFormLayer* main = MainFormLayer::Instance();
  return main && main->IsTopForm(form);
}

// A tap on a screen's button once the screen has been on top for a moment
// (a player does not tap a screen the frame it opens) and the button shows.
inline Plan::Step Tap(eng::ScriptedInput& script, const char* form, const char* button) {
  auto since = std::make_shared<int>(-1);
  return [&script, form, button, since](int frame) {
    if (!OnTop(form)) {
      *since = -1;
      return false;
    }
    if (*since < 0) *since = frame;
    return frame - *since >= 30 && TapButton(script, form, button);
  };
}

}  // namespace qb::test
