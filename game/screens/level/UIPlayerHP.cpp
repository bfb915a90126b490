#include "game/screens/level/UIPlayerHP.h"

#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace qb {
namespace {

constexpr float kHeartShakeTime = 0.5f;
constexpr glm::vec3 kHeartShake{10.0f, 10.0f, 10.0f};

}  // namespace

void UIPlayerHP::Awake() {
  if (my_HP_Heart) my_HP_heartPos = my_HP_Heart->transform()->localPosition();
  if (my_Hp) my_Hp->set_fillAmount(1.0f);
  if (my_Hp_Flash) my_Hp_Flash->set_fillAmount(1.0f);
  NotificationMgr::Instance().RegisterNotification(Notifications::SetPlayerHP, {this, &UIPlayerHP::OnSetPlayerHP});
}

void UIPlayerHP::OnEnable() {
  if (my_Hp) my_Hp->set_fillAmount(1.0f);
  if (my_Hp_Flash) {
    eng::Tweens::Kill(my_Hp_Flash.get());
    my_Hp_Flash->set_fillAmount(1.0f);
  }
}

// The heart's shake calls back into this bar when it settles; it must not
// outlive the bar.
void UIPlayerHP::OnDestroy() {
  if (my_HP_Heart) eng::Tweens::Kill(my_HP_Heart->transform());
}

void UIPlayerHP::OnSetPlayerHP(NotificationArgs* args) { SetPlayerHP(args ? args->Param<float>(0) : 0.0f); }

void UIPlayerHP::SetPlayerHP(float fraction) {
  if (my_Hp) my_Hp->set_fillAmount(fraction);
  if (my_Hp_Flash && my_Hp_Flash->fillAmount() != fraction) {
    eng::Tweens::Kill(my_Hp_Flash.get());
    eng::DOFillAmount(my_Hp_Flash.get(), fraction, flashTime).SetUpdate(true);
  }
  if (!my_HP_Heart) return;
  eng::Transform* heart = my_HP_Heart->transform();
  eng::Tweens::Kill(heart);
  heart->set_localPosition(my_HP_heartPos);
  // Two plain pointers stay inside the callback's own storage, so a hit
  // allocates nothing; the tween ends with the heart, and the bar kills it.
  eng::DOShakePosition(heart, kHeartShakeTime, kHeartShake, 30, 60.0f, true, true)
      .SetUpdate(true)
      .OnComplete([this, heart] { heart->set_localPosition(my_HP_heartPos); });
}

}  // namespace qb
