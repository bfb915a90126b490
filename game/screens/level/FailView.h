#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qb {

// The fail screen, pushed over everything on GameOver. It says why the
// level was lost (a hostage shot, or the soldier killed) and counts the
// failures in a row; from the third on it offers to skip the level for a
// rewarded advert instead of the hint. Its other button goes home on the
// same level. Cached for the whole run.
class FailView : public Form {
 public:
  eng::Ref<eng::GameObject> btn_Next;
  eng::Ref<eng::Text> text_level;
  eng::Ref<eng::Text> text_levelShadow;
  eng::Ref<eng::Text> failTip;
  eng::Ref<eng::GameObject> Btn_ADSkip;
  eng::Ref<eng::GameObject> normalTips;

  static constexpr int kSkipAfterFailures = 3;
  static constexpr int kInterstitialAfterLevel = 3;

  // No backdrop of the form's own: the template darkens the level itself.
  void Awake() override;
  void OnOpen() override;

  void OnClickADSkipLevel();
  void OnClickNext();

  // The skip advert is on screen; both buttons wait for its answer.
  bool AdvertPending() const { return advertPending_; }

 private:
  void OnSkipAdvert(RewardAdsResult result);

  bool advertPending_ = false;
};

}  // namespace qb
