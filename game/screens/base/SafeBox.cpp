/*
 * Displays the gold per second and the idle gold waiting in the profile, and moves that gold to
 * the player's count on a tap. It does not add up the earnings itself: it reads onlineEarning from
 * the profile, refreshes the texts about once a second and clears the amount when it is claimed.
 */
#include "game/screens/base/SafeBox.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/Timer.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/kits/ConverTool.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace qb {
namespace {

// How far the floating "+n" rises, in the layout's units.
constexpr float kFloatRise = 50.0f;

}  // namespace

// Starting the clock here puts the first floating "+n" a little over a second later.
void SafeBox::Start() {
  nowTime = static_cast<float>(eng::Time::realtimeSinceStartup());
  Refresh();
}

// nowTime is not reset, so after more than a second hidden the next Update refreshes and floats a
// "+n" straight away.
void SafeBox::OnEnable() { Refresh(); }

void SafeBox::Refresh() {
  PlayerData& profile = PlayerData::Instance();
  if (text_secEearn) text_secEearn->set_text("+" + ConverTool::ToK(std::to_string(profile.GetSecondEarning())));
  if (text_allEarning)
    text_allEarning->set_text(ConverTool::ToK(std::to_string(profile.my_GameData.onlineEarning)));
  if (btn_Box) btn_Box->interactable = profile.my_GameData.onlineEarning != 0;
}

void SafeBox::Update() {
  const auto now = static_cast<float>(eng::Time::realtimeSinceStartup());
  // nowTime jumps to the present instead of moving on by one second, so a gap of five seconds
  // gives one "+n" and not five.
  if (now - nowTime > 1.0f) {
    Refresh();
    FloatSecondEarning();
    nowTime = now;
  }
  // Checked every frame, so the button opens as soon as gold arrives, without waiting for the next
  // refresh.
  if (btn_Box) btn_Box->interactable = PlayerData::Instance().my_GameData.onlineEarning != 0;
}

void SafeBox::FloatSecondEarning() {
  MainFormLayer* main = MainFormLayer::Instance();
  eng::Text* source = text_secEearn.get();
  if (!main || !source) return;
  eng::Transform* root = main->transform()->parent() ? main->transform()->parent() : main->transform();
  eng::Text* copy = eng::Instantiate(source, root);
  // The copy hangs under another parent, so it is placed by world position first. The rise is then
  // local: from a y of 120 it ends at 170.
  eng::Transform* t = copy->transform();
  t->set_position(source->transform()->position());
  eng::DOLocalMoveY(t, t->localPosition().y + kFloatRise, 1.0f).SetUpdate(true);
  eng::DOFade(copy, 0.0f, 1.0f).SetUpdate(true);
  // The timer holds a Ref and not a bare pointer, so it can tell if the copy has gone before the
  // second is up.
  eng::Ref<eng::GameObject> made(copy->gameObject());
  if (Timer* timer = Timer::Instance())
    timer->AddTimer(1.0f, [made] {
      if (eng::GameObject* object = made.get()) eng::Destroy(object);
    });
}

void SafeBox::OnClickGetEarning() {
  PlayerData& profile = PlayerData::Instance();
  GameData& data = profile.my_GameData;
  if (data.onlineEarning == 0) return;
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
  if (MainFormLayer* main = MainFormLayer::Instance()) {
    const glm::vec3 from = text_allEarning ? text_allEarning->transform()->position() : transform()->position();
    main->GetRewardUIEffect(1, from, coinTrs.get(), {});
  }
  // The amount is credited before the fields are cleared, and the save follows both, so one write
  // holds the new gold and the empty box. A second tap then stops at the zero test above.
  const std::uint64_t earned = data.onlineEarning;
  profile.AddPropCount(PropType::Gold, std::to_string(earned));
  data.offlineEarning = 0;
  data.onlineEarning = 0;
  profile.SaveData();
  NotificationMgr::Instance().PostNotification(Notifications::RefreshGold);
  if (text_allEarning) text_allEarning->set_text("0");
  if (btn_Box) btn_Box->interactable = false;
}

}  // namespace qb
