#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>
#include <string>

namespace eng {
class SkeletonGraphic;
}

namespace qb {

enum class KillType { NORMAL = 0, CONTINUOUS = 1, HEADSHOT = 2, FATALBLOW = 3 };

// The kill-streak banners of the game screen: head shot, fatal blow and
// double to penta kill, played on a skeletal graphic. Kills within 3 s of the
// last banner add to the streak. One lives on the game screen; enemies and
// barrels reach it through Instance.
class KillUIController : public eng::Component {
 public:
  static KillUIController* Instance();

  eng::Ref<eng::SkeletonGraphic> m_Effect;
  std::array<std::string, 6> animationInfo{"6_Head_Shot",   "5_Fatal_Blow",  "1_Double_Kill",
                                           "2_Triple_Kill", "3_Quadra_Kill", "4_Penta_Kill"};
  eng::RoutineHandle killTimeCount_CT;
  float oneSecond = 1.0f;
  float twoSecond = 2.0f;
  KillType curKillType = KillType::NORMAL;
  std::int32_t killTimes = 0;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpdateKillEffect(KillType type, std::int32_t count);
  void ResetState();
  // The banner playing now, or empty.
  std::string CurrentBanner() const;

 private:
  void ShowStreak();
  void Play(const std::string& name);
  eng::Routine KillTimeCount();
  static inline KillUIController* instance_ = nullptr;
};

}  // namespace qb
