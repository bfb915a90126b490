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
  eng::Ref<UIPlayerHP> self(this);
  eng::DOShakePosition(heart, kHeartShakeTime, kHeartShake, 30, 60.0f, true, true)
      .SetUpdate(true)
      .OnComplete([self] {
        if (self && self->my_HP_Heart) self->my_HP_Heart->transform()->set_localPosition(self->my_HP_heartPos);
      });
}

}  // namespace qb
