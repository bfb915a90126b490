#include "game/player/UIAimKit.h"

#include "game/player/PlayerController.h"
#include "game/player/PlayerSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qb {
namespace {

constexpr float kOpenDistance = 30.0f;
constexpr float kOpenTime = 0.3f;
// Kicks after the fourth of a series no longer widen the crosshair.
constexpr int kWideningKicks = 4;

bool LockAndKillRuns() {
  if (!PlayerController::HasInstance()) return false;
  const PlayerSkill* skill = PlayerController::Instance()->my_Skill.get();
  return skill && skill->my_isLockAndKill;
}

}  // namespace

void UIAimKit::Awake() {
  // A widget just made has not been laid out yet: place the arms where
  // their anchored positions put them before taking those as the rest.
  for (eng::Transform* arm : {left.get(), right.get(), up.get(), down.get()})
    if (auto* rect = dynamic_cast<eng::RectTransform*>(arm)) rect->SyncLayout();
  if (left) leftAimPos = left->localPosition();
  if (right) rightAimPos = right->localPosition();
  if (up) upAimPos = up->localPosition();
  if (down) downAimPos = down->localPosition();
  count = 0;
  MoveToNoTargetPos(kOpenDistance, kOpenTime);
}

void UIAimKit::OnEnable() {
  isSendTouchMsg = false;
  isSendLeaveMsg = false;
  ShowAimUI();
}

void UIAimKit::ShowAimUI() {
  for (const auto& image : my_AimUIArray)
    if (image) image->set_enabled(true);
}

void UIAimKit::HideAimUI() {
  for (const auto& image : my_AimUIArray)
    if (image) image->set_enabled(false);
}

void UIAimKit::AimFade(const eng::Color& color, float time) {
  for (const auto& image : my_AimUIArray)
    if (image) eng::DOColor(image.get(), color, time);
}

void UIAimKit::OnDestroy() {
  for (eng::Transform* arm : {left.get(), right.get(), up.get(), down.get()})
    if (arm) eng::Tweens::Kill(arm);
}

void UIAimKit::MoveToAimPos(float time) {
  opening_ = false;
  AimFade(eng::Color::Red(), time);
  const std::pair<eng::Transform*, glm::vec3> arms[] = {
      {left.get(), leftAimPos}, {right.get(), rightAimPos}, {up.get(), upAimPos}, {down.get(), downAimPos}};
  for (const auto& [arm, rest] : arms) {
    if (!arm) continue;
    eng::Tween move = eng::DOLocalMove(arm, rest, time);
    move.SetEase(eng::Ease::Linear).SetUpdate(true);
    // The arms' tweens end with the arms and this kit kills them when it
    // goes, so a plain `this` is safe and keeps the callback off the heap.
    if (arm == down.get()) move.OnComplete([this] { maxCount = 0; });
  }
}

void UIAimKit::MoveToNoTargetPos(float distance, float time) {
  opening_ = true;
  AimFade(eng::Color::White(), time);
  const std::pair<eng::Transform*, glm::vec3> arms[] = {{left.get(), {-distance, 0.0f, 0.0f}},
                                                        {right.get(), {distance, 0.0f, 0.0f}},
                                                        {up.get(), {0.0f, distance, 0.0f}},
                                                        {down.get(), {0.0f, -distance, 0.0f}}};
  for (const auto& [arm, to] : arms)
    if (arm) eng::DOLocalMove(arm, to, time).SetEase(eng::Ease::Linear).SetUpdate(true);
}

void UIAimKit::PlayerTouchScreen() {
  if (LockAndKillRuns() || isSendTouchMsg) return;
  ShowAimUI();
  isSendTouchMsg = true;
  isSendLeaveMsg = false;
}

void UIAimKit::PlayerLeaveScreen() {
  if (LockAndKillRuns()) return;
  eng::Tweens::Kill(gameObject());
  // Called every physics step while no finger is down: the open move only
  // starts again once something else (a close or a kick) has moved the arms,
  // so an idle crosshair makes no new tweens.
  if (!opening_) MoveToNoTargetPos(kOpenDistance, kOpenTime);
  if (!isSendLeaveMsg) {
    isSendTouchMsg = false;
    isSendLeaveMsg = true;
  }
}

void UIAimKit::DoElastic(float distance, float time) {
  opening_ = false;
  ++count;
  if (maxCount + 1 > kWideningKicks) {
    maxCount = kWideningKicks + 1;
    distance = 0.0f;
  } else {
    ++maxCount;
  }
  const std::pair<eng::Transform*, glm::vec3> arms[] = {{left.get(), {-distance, 0.0f, 0.0f}},
                                                        {right.get(), {distance, 0.0f, 0.0f}},
                                                        {up.get(), {0.0f, distance, 0.0f}},
                                                        {down.get(), {0.0f, -distance, 0.0f}}};
  bool counted = false;
  for (const auto& [arm, by] : arms) {
    if (!arm) continue;
    eng::Tween kick = eng::DOBlendableLocalMoveBy(arm, by, time);
    kick.SetEase(ease).SetUpdate(true);
    if (arm == down.get()) {
      counted = true;
      kick.OnComplete([this] { BackOrigin(0.5f); });
    }
  }
  // A widget without a down arm still ends its series.
  if (!counted) BackOrigin(0.5f);
}

void UIAimKit::BackOrigin(float time) {
  --count;
  if (count <= 0) {
    count = 0;
    MoveToAimPos(time);
  }
}

}  // namespace qb
