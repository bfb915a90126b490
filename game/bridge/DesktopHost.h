#pragma once

#include "game/bridge/DesktopPrompt.h"

#include "engine/platform/HostBridge.h"

#include <memory>
#include <set>
#include <string>

namespace qb {

// The host for the desktop window, standing in for the phone's platform: it
// logs in at once with a local id, plays adverts and asks about purchases
// through its prompt, logs vibrations and answers the device queries. Its
// answers go to the scene object `target` and arrive at the start of a later
// frame, as a phone's would.
class DesktopHost final : public eng::HostBridge {
 public:
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr double kInterstitialSeconds = 3.0;

  DesktopHost(std::string target, std::string userId, std::unique_ptr<DesktopPrompt> prompt);

  void Call(const std::string& method, const std::string& arg) override;
  std::string CallString(const std::string& method, const std::string& arg) override;

  const std::string& userId() const { return userId_; }
  bool advertShowing() const { return advertShowing_; }

 protected:
  void OnFrameStart() override;

 private:
  void Send(const std::string& method, const std::string& value);
  void ShowRewardAd();
  void ShowInterstitialAd();
  void ReportUnknown(const std::string& method);

  std::string target_;
  std::string userId_;
  std::unique_ptr<DesktopPrompt> prompt_;
  bool advertShowing_ = false;
  std::set<std::string> reportedUnknown_;
};

}  // namespace qb
