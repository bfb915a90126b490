#pragma once

namespace qb {

// The slow-motion switch. The physics step shrinks with the time scale so
// bodies move smoothly in slow motion instead of in coarse jumps.
class TimeScaleMgr {
 public:
  static constexpr float kNormalFixedStep = 0.02f;

  // Time scale = scaleValue; fixed step = 0.02 s × scaleValue.
  static void SetTimeScale(float scaleValue);
  // Time scale 1, fixed step 0.02 s.
  static void SetTimeScaleNormal();
};

}  // namespace qb
