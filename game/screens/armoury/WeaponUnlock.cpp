#include "game/screens/armoury/WeaponUnlock.h"

#include "game/config/Tables.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/level/WinView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstddef>

namespace qb {

void WeaponUnlock::ShowDetails() {
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  const Struct_Level* row = level >= 1 ? Struct_Level::Row(static_cast<std::size_t>(level - 1)) : nullptr;
  const float target = row ? row->progress : 0.0f;
  if (fill_) fill_.Kill();
  if (target <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (weaponName)
    if (const Struct_Weapons* weapon = Struct_Weapons::Row(row->weapon_id)) weaponName->set_text(weapon->weapon_name);
  if (target < 100) show = false;
  eng::Image* bar = progress.get();
  if (!bar) return;
  bar->set_fillAmount(0);
  eng::Ref<WeaponUnlock> self(this);
  fill_ = eng::DOFillAmount(bar, target / 100.0f, kFillTime)
              .SetEase(eng::Ease::Linear)
              .SetUpdate(true)
              .OnComplete([self, target] {
                if (self) self->OnFilled(target);
              });
}

void WeaponUnlock::OnFilled(float target) {
  if (100.0f - target >= 0.01f || show) return;
  // A player who tapped a way out during the fill has already moved the
  // level on; an offer now would move it again.
  if (const WinView* win = GetComponentInParent<WinView>(); win && win->Leaving()) return;
  // The offer opens over the win screen, which stays beneath it.
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::WeaponUnlockView, false, {});
  show = true;
}

}  // namespace qb
