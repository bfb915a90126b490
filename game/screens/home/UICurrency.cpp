/*
 * Keeps the gold and diamond counters in step with the player's profile by re-reading both on
 * enable and on each RefreshGold notification.
 */
#include "game/screens/home/UICurrency.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/kits/ConverTool.h"
#include "game/profile/PlayerData.h"

#include "engine/ui/Text.h"

namespace qb {

void UICurrency::OnEnable() {
  // Runs on every enable, with a lifetime limited to the enabled time. The Refresh after it picks
  // up changes made while the widget was hidden.
  NotificationMgr::Instance().RegisterNotification(Notifications::RefreshGold, {this, &UICurrency::OnRefreshGold},
                                                   eng::Lifetime::WhileEnabled);
  Refresh();
}

void UICurrency::OnRefreshGold(NotificationArgs*) { Refresh(); }

void UICurrency::Refresh() {
  PlayerData& profile = PlayerData::Instance();
  if (eng::Text* text = gold.get()) text->set_text(ConverTool::ToK(profile.GetPropCount(PropType::Gold)));
  if (eng::Text* text = diamond.get()) text->set_text(ConverTool::ToK(profile.GetPropCount(PropType::Diamond)));
}

}  // namespace qb
