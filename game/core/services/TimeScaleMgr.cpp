/*
 * Sets time scale and physics step together: a scale of 0.5 gives a step of 0.01 s.
 */
#include "game/core/services/TimeScaleMgr.h"

#include "engine/core/Time.h"

namespace qb {

void TimeScaleMgr::SetTimeScale(float scaleValue) {
  eng::Time::set_timeScale(scaleValue);
  eng::Time::set_fixedDeltaTime(kNormalFixedStep * scaleValue);
}

void TimeScaleMgr::SetTimeScaleNormal() { SetTimeScale(1.0f); }

}  // namespace qb
