/*
 * Measures a path once, when it is built, so that it can be walked by distance instead of by curve
 * parameter. The constructor samples each segment through OnSegment and stores running lengths; At
 * searches that table and maps the distance back to a segment and a position in it. Curved lengths
 * are sums of straight chords, so a higher resolution makes the speed more even.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace eng {

TweenPath::TweenPath(std::span<const glm::vec3> points, PathType type, int resolution)
    : type_(type), resolution_(type == PathType::Linear ? 1 : std::max(1, resolution)) {
  for (const glm::vec3& p : points) points_.push_back(p);
  // The leading 0 makes entry i the length at sample i, so the table holds segments times
  // resolution_ plus one entries.
  lengths_.push_back(0);
  const int segments = static_cast<int>(points_.size()) - 1;
  for (int s = 0; s < segments; ++s) {
    glm::vec3 previous = points_[s];
    for (int k = 1; k <= resolution_; ++k) {
      glm::vec3 p = OnSegment(s, static_cast<float>(k) / resolution_);
      total_ += glm::length(p - previous);
      lengths_.push_back(total_);
      previous = p;
    }
  }
}

glm::vec3 TweenPath::OnSegment(int s, float t) const {
  const glm::vec3& p1 = points_[s];
  const glm::vec3& p2 = points_[s + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
  const int n = static_cast<int>(points_.size());
  // The ends are continued in a straight line so the curve starts and stops on them.
  const glm::vec3 p0 = s > 0 ? points_[s - 1] : p1 + (p1 - p2);
  // At t 0 the formula below gives p1 and at t 1 it gives p2, which is why neighbouring segments
  // meet.
  const glm::vec3 p3 = s + 2 < n ? points_[s + 2] : p2 + (p2 - p1);
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 TweenPath::At(float percentage) const {
  if (points_.empty()) return glm::vec3(0);
  // Without any length there is nothing to divide the distance over, so the result jumps from the
  // first point to the last.
  if (points_.size() == 1 || total_ <= 0) return percentage <= 0 ? points_.front() : points_.back();
  if (percentage <= 0) return points_.front();
  if (percentage >= 1) return points_.back();
  const float want = percentage * total_;
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), want);
  // Steps back to the sample at or before want. On a linear path with lengths 0, 2, 6, a
  // percentage of 0.5 wants 3: sample is 1, within 0.25, and the result lies a quarter into
  // segment 1.
  const int sample = std::clamp(static_cast<int>(it - lengths_.begin()) - 1, 0, static_cast<int>(lengths_.size()) - 2);
  const float a = lengths_[sample], b = lengths_[sample + 1];
  const float within = b > a ? (want - a) / (b - a) : 0.0f;
  const int segment = sample / resolution_;
  const float t = (static_cast<float>(sample % resolution_) + within) / resolution_;
  return OnSegment(segment, t);
}

float TweenPath::PercentageAt(int index) const {
  if (total_ <= 0 || index <= 0) return 0;
  // Point index sits at sample index * resolution_; an index past the end is held to the last
  // sample and gives 1.
  const int sample = std::min(index * resolution_, static_cast<int>(lengths_.size()) - 1);
  return lengths_[sample] / total_;
}

}  // namespace eng
