#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class Button;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace eng

namespace qb {

class NotificationArgs;

// The lock-and-kill button of the game screen: starts the skill, greys out
// while it runs and fills back over the skill's cooldown (Skill_CD of the
// skill table's first row). Lives with the game screen, which is cached
// between levels.
class Btn_Skill_LockAndKill : public eng::Component {
 public:
  eng::Ref<eng::Button> btn_LockAndKill;
  eng::Ref<eng::SkeletonGraphic> skillAnim;
  eng::Ref<eng::Image> img_CD;
  eng::Ref<eng::Text> text_CD;
  eng::Tween m_Tween;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnClickBtnLockAndKill();
  void InitBtnItem();
  void HideSkillAnimUI();
  void Start_Skill_LockAndKill_CD();
  // Whether a click would start the skill now.
  bool Ready() const;

 private:
  void OnStartSkill(NotificationArgs*);
  void OnEndSkill(NotificationArgs*);
  void PlayReadyAnim();
  eng::Tween fill_;
  eng::Subscription click_;
  bool cooling_ = false;
};

}  // namespace qb
