#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <cstdint>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace qb {

class NotificationArgs;
class SafeBox;
class UIBaseRoomReward;

// The base screen over the base scene: the room panel of the room the camera
// faces (its level, the two upgrade prices, or the unlock price of a locked
// room), the arrows, the safe box and the bonus board of every fifth level.
// Opened by the game manager when the base scene starts; hidden while the
// camera is dragged and shown after each snap. Cached for the run.
class BaseView : public Form {
 public:
  eng::Ref<eng::Button> btn_UpgradeGold;
  eng::Ref<eng::Button> btn_UpgradeDiamond;
  eng::Ref<eng::GameObject> upgradeFill;
  eng::Ref<eng::Button> btn_UnLock;
  eng::Ref<eng::Transform> upgrade;
  eng::Ref<eng::GameObject> upPoint;
  eng::Ref<eng::GameObject> downPoint;
  eng::Ref<eng::Image> img_UpGradeFill;
  eng::Ref<eng::Text> text_goldCost;
  eng::Ref<eng::Text> text_diamondCost;
  eng::Ref<eng::Text> text_roomLevel;
  eng::Ref<eng::Text> text_unLock;
  eng::Ref<UIBaseRoomReward> baseReward;
  eng::Ref<SafeBox> safeBox;
  bool roomUnlocked = false;
  std::uint64_t my_GoldCost = 0;
  std::uint32_t my_DiamondCost = 0;

  static constexpr int kMaxLevel = 100;
  // Room index of the last room the arrows may lead down from.
  static constexpr int kLastRoom = 8;

  // No backdrop: the rooms show behind the panel.
  void Awake() override;
  void OnOpen() override;

  void RefreshUIValue(NotificationArgs* param);
  void RefreshUIValue(int room);
  void OnClickBack();
  void OnClickUpGrade_Gold();
  void OnClickUpGrade_Diamond();
  void OnClickUnlockRoom();
  // Sums the gold per second of the unlocked rooms into the profile.
  static void RefreshSecEarn();
  void HideAllBaseUI(NotificationArgs* param);
  void ShowAllBaseUI(NotificationArgs* param);
  void ShowAllBaseUI(int value);
  void HideUnlockUI();
  void ShowUnlockUI();
  void ShowUpGradeUI();
  void UpgradeAnimation();

  // The room the panel shows.
  int ShownRoom() const { return room_; }

 private:
  // Raises the shown room one level once its price is taken.
  void FinishUpgrade();
  void LocaliseLabels();

  int room_ = 0;
};

}  // namespace qb
