/*
 * Turns a tween's progress into an eased fraction, and converts eases to and from names and JSON.
 * Evaluate settles the two ends first, then picks a formula by ease; the bounce, elastic and flash
 * curves go through helpers. What overshoot and period do depends on the curve: overshoot is an
 * amplitude for elastic, a pull-back for back and a segment count for flash. Loading text relies
 * on the same name table that EaseName reads.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness joined end to end: the first climbs to 1 at t = 1/2.75, the
// others dip to 0.75, 0.9375 and 0.984375 and return to 1. For t = 0.5 the second arc applies: t
// becomes about -0.0455 and the result is 0.765625.
float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic's amplitude below 1 would not reach the end value; the curve then
// uses 1 and the phase shift of a plain sine.
void ElasticShape(float amplitude, float period, float& a, float& s) {
  a = amplitude;
  if (a < 1.0f) {
    a = 1.0f;
    s = period / 4.0f;
  } else {
    // An amplitude of at least 1 keeps 1/a within asin's domain. At exactly 1 this gives period /
    // 4, so the two branches meet without a jump.
    s = period / (2.0f * kPi) * std::asin(1.0f / a);
  }
}

// Splits progress into equal segments that rise to 1 and fall to 0 in turn, so a whole even count
// ends at 0. With 4 flashes and t = 0.375, k is 2, local is 0.5 and the undamped value is 0.5.
float Flash(float t, float flashes, float period) {
  if (flashes <= 0) flashes = 1;
  if (t <= 0) return 0;
  const float segment = 1.0f / flashes;
  // Subtracting the small margin keeps a t on a boundary, or a rounding error past it, in the
  // segment that ends there; max covers a tiny t, which would otherwise give segment 0.
  const int k = std::max(1, static_cast<int>(std::ceil(t * flashes - 1e-6f)));
  const float local = std::min(1.0f, (t - (k - 1) * segment) / segment);
  float v = (k % 2 == 1) ? local : 1.0f - local;
  const float damping = std::clamp(std::abs(period), 0.0f, 1.0f);
  if (damping > 0) {
    // A positive period weakens later segments, a negative one earlier segments. With 4 flashes,
    // period 1 scales them by 1, 0.75, 0.5 and 0.25; period -1 reverses that order.
    const float fraction = period > 0 ? (k - 1) / flashes : std::max(0.0f, (flashes - k) / flashes);
    v *= 1.0f - damping * fraction;
  }
  return std::min(v, 1.0f);
}

// An ease needs a row here to be written or parsed by name; matching is exact, including case.
constexpr std::pair<Ease, const char*> kNames[] = {
    {Ease::Unset, "Unset"},         {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},     {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},     {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},   {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},   {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},   {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},     {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},     {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"}, {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},     {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"}, {Ease::Flash, "Flash"},
};

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
  // Pins the ends, which some formulas miss: InExpo at 0 would give 2^-10. Flash is exempt because
  // it may have to finish at 0.
  if (t <= 0.0f && ease != Ease::Flash) return 0.0f;
  if (t >= 1.0f && ease != Ease::Flash) return 1.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: {
      // The fallback also keeps the divisor p above zero.
      const float p = period > 0 ? period : 0.3f;
      float a, s;
      ElasticShape(overshoot, p, a, s);
      const float u = t - 1.0f;
      // The shift s makes a * sin(-s * 2pi / p) equal -1, so the swing arrives at 1 as u reaches
      // 0, whatever the amplitude.
      return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p));
    }
    case Ease::OutElastic: {
      const float p = period > 0 ? period : 0.3f;
      float a, s;
      ElasticShape(overshoot, p, a, s);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      const float p = period > 0 ? period : 0.45f;
      float a, s;
      ElasticShape(overshoot, p, a, s);
      const float u = 2.0f * t - 1.0f;
      if (u < 0) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p));
      return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
    }
    // Goes negative until t passes overshoot / (overshoot + 1). With overshoot 1, t = 0.25 gives
    // 0.0625 * -0.5 = -0.03125, and the curve crosses zero at 0.5.
    case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = overshoot * 1.525f;
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      u -= 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    // Flipping both time and value turns the out curve into the in curve; InOutBounce squeezes one
    // of each into half the range.
    case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f;
      return BounceOut(2.0f * t - 1.0f) * 0.5f + 0.5f;
    case Ease::Flash: return Flash(t, overshoot, period);
  }
  return t;
}

const char* EaseName(Ease ease) {
  for (const auto& [e, name] : kNames)
    if (e == ease) return name;
  return "Unset";
}

std::optional<Ease> ParseEase(const std::string& name) {
  for (const auto& [e, n] : kNames)
    if (name == n) return e;
  return std::nullopt;
}

// Returns false for an out-of-range integer or a value that is neither integer nor string. An
// unknown name is reported through ctx and returns true; in all these cases v keeps its earlier
// value.
bool FieldTraits<Ease>::Load(Ease& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    const int n = j.get<int>();
    // Flash serves as the upper limit, so an ease numbered above it would be refused here.
    if (n < 0 || n > static_cast<int>(Ease::Flash)) return false;
    v = static_cast<Ease>(n);
    return true;
  }
  if (!j.is_string()) return false;
  auto parsed = ParseEase(j.get<std::string>());
  if (!parsed) {
    ctx.Error("ease", "unknown ease \"" + j.get<std::string>() + "\"");
    return true;
  }
  v = *parsed;
  return true;
}

}  // namespace eng
