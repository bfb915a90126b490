#pragma once

#include "game/bridge/BridgeTypes.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace qb {

class SignView;
struct Struct_dailyconfig;

// One day of the sign-in screen: its background, tip and description (one
// of each shown), its day and reward captions, the reward's icon or weapon
// model, and its own button, which claims the day once. Yesterday's missed
// day is claimed for a rewarded advert. Lives on the cached sign-in screen;
// each opening sets it up anew for the day it stands for.
class SignItem : public eng::Component {
 public:
  // Background: 0 a day gone by or claimed, 1 today, 2 a day to come.
  std::vector<eng::Ref<eng::GameObject>> bgs;
  // Tip: 0 today, 1 a missed day to make up, 3 none.
  std::vector<eng::Ref<eng::GameObject>> tips;
  // Description: 0 done, 1 watch an advert, 3 none.
  std::vector<eng::Ref<eng::GameObject>> dess;
  // Caption colours: 0 done, 1 to make up, 2 today or to come.
  std::vector<eng::Color> textColors;
  eng::Ref<eng::Text> dayText;
  eng::Ref<eng::Text> rewardText;
  eng::Ref<eng::Image> rewardIcon;
  eng::Ref<eng::Transform> modelRoot;
  eng::Ref<eng::Button> rewardBtn;
  int id = 0;
  const Struct_dailyconfig* data = nullptr;
  bool isAd = false;
  bool isRewarded = false;
  // The multiplier of the claim in progress (2 for the double claim).
  static inline int s_Mul = 1;
  // Seconds the screen stays after today's reward is claimed.
  float closeDelay = 1.0f;

  // Finds the item's own button and listens to it.
  void Awake() override;

  void InitInfo(int itemId, int day);
  void SetData();
  void RefreshText(int type, int day);
  void InitModelSprite();
  void RefreshBg(int type);
  void RefreshTip(int index);
  void RefreshDes(int index);
  void RewardOnClick();
  void OnClick(int mul);
  void GetReward(int mul);
  void DelayCloseView();

 private:
  void OnMakeUpAdvert(RewardAdsResult result);
  bool IsToday() const;

  int day_ = 1;
  eng::Ref<eng::GameObject> model_;
};

}  // namespace qb
