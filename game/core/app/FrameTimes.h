#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qb {

// The lengths of the frames a run has played, kept as counts in narrow
// bands (each about 1% wider than the last) rather than one number a frame,
// so a run of any length holds the same few kilobytes. Median and p99 come
// out to within a band's width, the longest frame exactly. Owned by the
// GameRunner for its summary; lives as long as the run.
class FrameTimes {
 public:
  struct Stats {
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
  };

  void Add(double ms);
  std::size_t count() const { return count_; }
  Stats Read() const;

 private:
  // From a microsecond to over a minute and a half; longer and shorter
  // frames go into the last and first band.
  static constexpr double kShortestMs = 0.001;
  static constexpr double kGrowth = 1.01;
  static constexpr std::size_t kBands = 1850;

  static std::size_t BandOf(double ms);
  // The middle of a band, on the same scale as the bands.
  static double MiddleOf(std::size_t band);
  double At(double quantile) const;

  std::array<std::uint32_t, kBands> bands_{};
  std::size_t count_ = 0;
  double max_ = 0.0;
};

}  // namespace qb
