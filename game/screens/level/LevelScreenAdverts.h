#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/bridge/VelkPlugin.h"
#include "game/core/app/AppGame.h"

#include "engine/core/Object.h"

namespace qb {

// What the level's screens (win, fail, revive, the trial offer) share when
// they speak to the host: the running game's bridge, their "other" tracking
// events and the rewarded advert they ask for.

// The bridge of the running game, or none (a screen tested on its own).
inline VelkPlugin* GameBridge() {
  AppGame* app = AppGame::Instance();
  return app ? app->Plugin() : nullptr;
}

// Sends the tracking event {"behaviour": "other", "type": type}.
inline void TrackOther(const char* type) {
  if (VelkPlugin* plugin = GameBridge()) plugin->DoTrackEvents({{"behaviour", "other"}, {"type", type}});
}

// Asks for a rewarded advert whose answer goes to `answer` on `screen`, and
// only while the screen lives. The bridge may answer before this returns, so
// a screen sets its waiting flag first. False, and nothing asked, when there
// is no bridge.
template <class Screen>
bool AskRewardAdvert(Screen* screen, void (Screen::*answer)(RewardAdsResult)) {
  VelkPlugin* plugin = GameBridge();
  if (!plugin) return false;
  eng::Ref<Screen> self(screen);
  plugin->DoShowRewardAd({}, [self, answer](RewardAdsResult result) {
    if (Screen* live = self.get()) (live->*answer)(result);
  });
  return true;
}

}  // namespace qb
