#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace qb {

class UICurrency;

// The coin gift, opened over the home screen by its gift box: three minutes
// of the base rooms' earnings plus three times the current level's gold,
// paid after a rewarded advert, once per opening; the screen then closes by
// itself. Cached for the run; each opening computes the offer anew.
class GetCoinView : public Form {
 public:
  static constexpr std::uint64_t kEarningSeconds = 180;
  static constexpr std::uint64_t kLevelGoldTimes = 3;
  static constexpr float kCloseDelay = 2.0f;

  eng::Ref<eng::Button> getBtn;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Text> coinText;
  eng::Ref<UICurrency> currency;
  std::string num;
  std::string numToK;

  // The base creation step (the darkening backdrop), then the captions.
  void Awake() override;
  void OnOpen() override;

  void RefreshCoinNum();
  void GetCoin();
  void CloseView();

  // The offer for a gold per second and a level's gold.
  static std::uint64_t Offer(std::uint64_t goldPerSecond, std::uint64_t levelGold);

  bool AdvertPending() const { return advertPending_; }
  // Paid in this opening: the button stays off until the screen opens again.
  bool Collected() const { return collected_; }

 private:
  void OnAdvertResult(RewardAdsResult result);

  bool advertPending_ = false;
  bool collected_ = false;
};

}  // namespace qb
