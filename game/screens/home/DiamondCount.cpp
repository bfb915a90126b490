/*
 * Keeps a text label in step with the diamond count. Awake subscribes the handler, and each
 * notification then rewrites the label, either from the count it carries or from the player's
 * profile.
 */
#include "game/screens/home/DiamondCount.h"

#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace qb {

void DiamondCount::Awake() {
  NotificationMgr::Instance().RegisterNotification(Notifications::RefreshShopDiamond,
                                                   {this, &DiamondCount::RefreshShopDiamond});
}

void DiamondCount::RefreshShopDiamond(NotificationArgs* args) {
  eng::Text* text = text_DiamondCount.get();
  if (!text) return;
  // The end shop posts without a count: the profile's count is the truth then.
  if (args && args->ParamCount() > 0) {
    // The count may arrive boxed as any of four integer types, so each is tried before it is read.
    // A first argument of some other type falls through to the profile's count below, just as a
    // missing one does.
    const Boxed& count = args->Params[0];
    if (count.Is<std::int32_t>()) return text->set_text(std::to_string(count.As<std::int32_t>()));
    if (count.Is<std::uint32_t>()) return text->set_text(std::to_string(count.As<std::uint32_t>()));
    if (count.Is<std::int64_t>()) return text->set_text(std::to_string(count.As<std::int64_t>()));
    if (count.Is<std::uint64_t>()) return text->set_text(std::to_string(count.As<std::uint64_t>()));
  }
  text->set_text(PlayerData::Instance().GetPropCount(PropType::Diamond));
}

void DiamondCount::ShowUI() {
  if (text_DiamondCount) text_DiamondCount->gameObject()->SetActive(true);
  if (text_bg) text_bg->SetActive(true);
}

}  // namespace qb
