#include "game/core/app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace qb {

std::size_t FrameTimes::BandOf(double ms) {
  if (!(ms > kShortestMs)) return 0;
  const double band = std::floor(std::log(ms / kShortestMs) / std::log(kGrowth));
  return static_cast<std::size_t>(std::min(band, static_cast<double>(kBands - 1)));
}

double FrameTimes::MiddleOf(std::size_t band) {
  return kShortestMs * std::pow(kGrowth, static_cast<double>(band) + 0.5);
}

void FrameTimes::Add(double ms) {
  ++bands_[BandOf(ms)];
  max_ = count_ == 0 ? ms : std::max(max_, ms);
  ++count_;
}

// The frame at this place in the frames sorted by length, as a sorted list
// would give it (rounded to the nearest place); no band reaches past the
// longest frame.
double FrameTimes::At(double quantile) const {
  const std::size_t place =
      std::min(count_ - 1, static_cast<std::size_t>(quantile * static_cast<double>(count_ - 1) + 0.5));
  std::size_t seen = 0;
  for (std::size_t band = 0; band < kBands; ++band) {
    seen += bands_[band];
    if (seen > place) return std::min(MiddleOf(band), max_);
  }
  return max_;
}

FrameTimes::Stats FrameTimes::Read() const {
  if (count_ == 0) return {};
  return {At(0.5), At(0.99), max_};
}

}  // namespace qb
