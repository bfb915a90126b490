#pragma once

#include "ScreenTaps.h"

#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

namespace qb::test {

// A fresh profile's first home screen opens under the day's sign-in.
// Whole-game tests about something else get it out of the way as a player
// would: a tap on its close button once it has been up for half a second.
// Call Busy first thing in the frame hook and skip the frame while it says
// so.
class SignInCloser {
 public:
  static constexpr int kSettleFrames = 30;

  bool Busy(eng::ScriptedInput& script, int frame) {
    MainFormLayer* main = MainFormLayer::Instance();
    if (!main || !main->IsTopForm(Forms::SignView)) {
      since_ = -1;
      return false;
    }
    if (since_ < 0) since_ = frame;
    if (frame - since_ >= kSettleFrames && frame - tapped_ > kSettleFrames &&
        TapButton(script, Forms::SignView, "Panel/Btn_Close")) {
      tapped_ = frame;
      ++closed_;
    }
    return true;
  }
  int closed() const { return closed_; }

 private:
  int since_ = -1;
  int tapped_ = -1000;
  int closed_ = 0;
};

// The errors a run logged besides the tracking events it dropped for want of
// an endpoint (the sign-in sends two as it opens; headless runs have none).
inline int ErrorsBesideUntrackedEvents(const eng::LogCapture& log) {
  return log.CountAt(eng::LogLevel::Error) - log.Count("DoTrackEvents:No Track Url");
}

}  // namespace qb::test
