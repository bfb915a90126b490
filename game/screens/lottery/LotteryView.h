#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace qb {

class LotteryItem;
class UICurrency;
struct Struct_roulette;

// The lottery wheel: eight prize slots and an arrow that runs from slot to
// slot, slowing down onto the drawn prize. A spin costs 100 diamonds or a
// rewarded advert (ten a day). Prizes are drawn by weight, but after
// `bottom` spins the last slot's prize comes for sure, once; the last slot
// then offers its replacement. The prize waits in a pop-up until collected,
// the collect button unlocking a second after the wheel stops. Opened from
// the home screen's menu; cached for the run.
class LotteryView : public Form {
 public:
  static constexpr int kSpinPrice = 100;
  static constexpr int kAdvertSpinsADay = 10;

  eng::Ref<eng::Transform> content;
  eng::Ref<eng::Transform> arrow;
  eng::Ref<eng::Button> diamondBtn;
  eng::Ref<eng::Button> adBtn;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Button> getBtn;
  eng::Ref<eng::Image> rewardIcon;
  eng::Ref<eng::Transform> weaponRoot;
  eng::Ref<eng::Transform> modelRoot;
  eng::Ref<eng::Text> rewardNum;
  eng::Ref<eng::Text> bottomText;
  eng::Ref<eng::Text> adText;
  eng::Ref<UICurrency> currency;
  // The prize pop-up (its parts above sit beneath it).
  eng::Ref<eng::GameObject> rewardPanel;
  std::vector<eng::Ref<LotteryItem>> items;
  int lastID = 0;
  bool isLottery = false;
  int circles = 3;
  std::vector<int> probArray;
  int totalProb = 0;
  const Struct_roulette* nowData = nullptr;
  int bottomID = 7;
  int randomId = 0;
  int rotateTimes = 0;
  float rotateSpeed = 1000.0f;
  bool isBottom = false;
  // The arrow's rotation, degrees about the screen's normal.
  glm::vec3 v3Rotate{0.0f};
  // Seconds the collect button stays locked after the wheel stops.
  float getDelay = 1.0f;

  void Awake() override;
  void OnOpen() override;
  void Update() override;

  void InitItems();
  void UpdateBottomTimes();
  void UpdateAdTimes();
  void DiamondLottery();
  void AdLottery();
  void RandomItem();
  void GetBottomReward();
  int GetRotateTimes(int id) const;
  void UpdateArrowRotate();
  void SelectItem(int index);
  void ShowReward();
  void GetReward();
  void CloseForm();
  void UnlockGetButton();

  // The slot a draw of `a` (0 to the weights' total, inclusive) lands on:
  // the first whose running sum of weights reaches it.
  static int PickSlot(const std::vector<int>& weights, int a);
  // The arrow's rotation that points at slot `index`.
  float SlotAngle(int index) const;

 private:
  void OnAdvertSpin(RewardAdsResult result);
  void ShowRewardParts(bool icon, bool weapon, bool skin);
  int SlotCount() const { return static_cast<int>(items.size()); }

  bool waitingAdvert_ = false;
  eng::Ref<eng::GameObject> weaponModel_;
  eng::Ref<eng::GameObject> skinModel_;
};

}  // namespace qb
