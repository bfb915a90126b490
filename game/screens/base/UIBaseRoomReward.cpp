/*
 * Shows a room's diamond bonus and pays it. The payment is made and saved as the board opens; the
 * button only closes the board, so leaving without a tap loses nothing.
 */
#include "game/screens/base/UIBaseRoomReward.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/profile/PlayerData.h"
#include "game/screens/base/BaseEconomy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace qb {

// Every call pays again, so call it once per level reached. For room 4 with a base of 25, one
// whole five gives 27.5, paid as 27.
void UIBaseRoomReward::ShowRewardBoard(int room) {
  const std::int64_t bonus = BaseEconomy::Bonus(room);
  gameObject()->SetActive(true);
  if (rewardDiamond) rewardDiamond->set_text(std::to_string(bonus));
  PlayerData& profile = PlayerData::Instance();
  profile.AddPropCount(PropType::Diamond, std::to_string(bonus));
  profile.SaveData();
  NotificationMgr::Instance().PostNotification(Notifications::RefreshGold);
}

void UIBaseRoomReward::OnClickGet() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
  gameObject()->SetActive(false);
}

}  // namespace qb
