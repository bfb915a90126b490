#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace eng {

enum class PathType { Linear, CatmullRom };

// A path through points, walked at constant speed: At(0.5) is halfway along
// its length. A Catmull-Rom path passes through every point; `resolution` is
// how many pieces each curved segment is measured in.
class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(std::vector<glm::vec3> points, PathType type, int resolution = 10);

  glm::vec3 At(float percentage) const;
  float length() const { return total_; }
  const std::vector<glm::vec3>& points() const { return points_; }
  // Fraction of the length at which the path reaches point `index`.
  float PercentageAt(int index) const;

 private:
  glm::vec3 OnSegment(int segment, float t) const;

  std::vector<glm::vec3> points_;
  PathType type_ = PathType::Linear;
  int resolution_ = 10;
  // Cumulative length at each sample, `resolution_` samples a segment.
  std::vector<float> lengths_;
  float total_ = 0;
};

}  // namespace eng
