#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace eng {

enum class PathType { Linear, CatmullRom };

// A list that keeps its first N items inside itself and moves to the heap
// only past them: a thrown grenade's few points and their measured lengths
// are made without allocating.
template <class T, std::size_t N>
class InlineList {
 public:
  void push_back(const T& value) {
    if (spill_.empty() && size_ < N) {
      inline_[size_++] = value;
      return;
    }
    if (spill_.empty()) spill_.assign(inline_.begin(), inline_.begin() + size_);
    spill_.push_back(value);
    ++size_;
  }
  void clear() {
    size_ = 0;
    spill_.clear();
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* begin() const { return spill_.empty() ? inline_.data() : spill_.data(); }
  const T* end() const { return begin() + size_; }
  const T& operator[](std::size_t i) const { return begin()[i]; }
  const T& front() const { return begin()[0]; }
  const T& back() const { return begin()[size_ - 1]; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> spill_;
  std::size_t size_ = 0;
};

// A path through points, walked at constant speed: At(0.5) is halfway along
// its length. A Catmull-Rom path passes through every point; `resolution` is
// how many pieces each curved segment is measured in. Short paths (a few
// points at the usual resolutions) live entirely inside the path.
class TweenPath {
 public:
  static constexpr std::size_t kInlinePoints = 8;
  static constexpr std::size_t kInlineSamples = 4 * 16 + 1;
  using Points = InlineList<glm::vec3, kInlinePoints>;

  TweenPath() = default;
  TweenPath(std::span<const glm::vec3> points, PathType type, int resolution = 10);
  TweenPath(std::initializer_list<glm::vec3> points, PathType type, int resolution = 10)
      : TweenPath(std::span<const glm::vec3>(points.begin(), points.size()), type, resolution) {}

  glm::vec3 At(float percentage) const;
  float length() const { return total_; }
  const Points& points() const { return points_; }
  // Fraction of the length at which the path reaches point `index`.
  float PercentageAt(int index) const;

 private:
  glm::vec3 OnSegment(int segment, float t) const;

  Points points_;
  PathType type_ = PathType::Linear;
  int resolution_ = 10;
  // Cumulative length at each sample, `resolution_` samples a segment.
  InlineList<float, kInlineSamples> lengths_;
  float total_ = 0;
};

}  // namespace eng
