#pragma once

#include "engine/core/TypeRegistry.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {

// The easing curves a tween can follow. A tween that names none uses OutQuad.
// Templates and tables name them by these spellings ("OutCubic", "InOutCirc").
enum class Ease {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Back's overshoot and the number of flashes of Flash when a tween sets none.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for linear progress t in 0..1. `overshoot` is Back's
// overshoot, Elastic's amplitude and Flash's number of flashes; `period` is
// Elastic's period (0 picks the usual one) and, for Flash, how much the
// flashes die out (> 0) or build up (< 0), from 0 to 1.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

const char* EaseName(Ease ease);
std::optional<Ease> ParseEase(const std::string& name);

using EaseFunction = std::function<float(float)>;

// Templates write an ease by name, or by its number in the list above.
template <>
struct FieldTraits<Ease> {
  static bool Load(Ease& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace eng
