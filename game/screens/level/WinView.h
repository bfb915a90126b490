#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {
class GameObject;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace eng

namespace qb {

class UICurrency;
class WeaponUnlock;
struct Struct_Level;
struct Struct_Target;

// The win screen, pushed over everything on GameWin. It judges the level's
// bonus targets, shows the gold and diamonds won (level reward, prize
// targets, targets met), plays the celebration and pays out when the player
// leaves: plainly (with a paced interstitial) or multiplied by the level's
// reward_times after a rewarded advert. Leaving raises NowLevel, saves and
// reloads the level scene, ending on the home screen or straight in the next
// level. Cached for the whole run like every screen.
class WinView : public Form {
 public:
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> levelTextShadow;
  eng::Ref<eng::Text> getGoldText;
  eng::Ref<eng::Text> getDiamondText;
  eng::Ref<WeaponUnlock> my_WeaponUnlock;
  eng::Ref<eng::GameObject> btn_Next;
  eng::Ref<eng::GameObject> btn_Back;
  eng::Ref<eng::GameObject> btn_5Reward;
  eng::Ref<UICurrency> currency;
  eng::Ref<eng::Transform> adBtn;
  eng::Ref<eng::Transform> coinTrs;
  eng::Ref<eng::Transform> diamondTrs;
  eng::Ref<eng::Text> rewardTime;
  eng::Ref<eng::Text> rewardTime_bg;
  bool toHomeView = false;
  std::uint32_t getGold = 0;
  std::uint32_t getDiamond = 0;
  bool get5Reward = false;
  const Struct_Level* data = nullptr;
  std::vector<const Struct_Target*> datas;
  std::uint32_t get_gold_task = 0;
  std::uint32_t get_diamond_task = 0;
  eng::Ref<eng::GameObject> getDiamondParent;
  eng::Ref<eng::GameObject> getGoldParent;
  eng::Ref<eng::SkeletonGraphic> celebrationAnim1;
  eng::Ref<eng::SkeletonGraphic> celebrationAnim2;
  eng::Ref<eng::SkeletonGraphic> celebrationAnim3;
  float timeScale_1 = 1;
  float timeScale_2 = 1;

  static constexpr float kButtonDelay = 3.0f;
  static constexpr float kFreezeDelay = 0.5f;

  // No backdrop of the form's own: the template darkens the level itself.
  void Awake() override;
  void OnEnable() override;
  void OnOpen() override;
  void OnClose() override;

  void CheckTarget();
  void SendRegionalReward(const Struct_Target& row);
  void ShowBtnUI();
  void ShowCelebration();
  void CheckHide();

  void OnClickADReward();
  void OnClickBack();
  void OnClickNext();

  // Levels 5, 8, 11, ...: leaving without the multiplier may show an interstitial.
  static bool IsNeedInterstitialAD(int level);

  // An advert for the multiplier is on screen; every button waits for it.
  bool AdvertPending() const { return advertPending_; }
  // A way out has begun or an advert is deciding it: the level is being
  // moved on from here, so nothing else may move it.
  bool Leaving() const { return toHomeView || advertPending_; }
  // The weapon-unlock offer, taken, goes straight to the next level: it asks
  // here first. Pays what leaving plainly pays and marks the screen as left,
  // once. False (nothing paid) when this screen is already leaving; it then
  // pays and raises the level itself.
  bool HandOverLeaving();

 private:
  bool IsTargetMet(const Struct_Target& row) const;
  void ShowAmounts();
  void RefreshCurrency();
  void FlyRewards(std::function<void()> onGoldLanded);
  void OnMultiplierAdvert(RewardAdsResult result);
  void PayAndGoHome(bool multiplied);
  void Pay(bool multiplied);

  bool listenersAdded_ = false;
  bool advertPending_ = false;
};

}  // namespace qb
