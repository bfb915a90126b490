#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace qb::Palvo {

enum class RandomType { x = 0, y = 1, z = 2, None = 3 };

// Random draws the game's kits need, all from the engine's one seeded
// generator.
class RandomTool {
 public:
  static const std::array<const char*, 103> allName;

  // `neednum` distinct integers from [min, max) in drawn order (at most
  // max - min of them).
  static std::vector<int> GetRandomIntArrayNoRepeat(int neednum, int min, int max);
  // A value in [min, max) other than `except`; the range must hold another.
  static int RamdomRangeExcept(int min, int max, int except);
  static glm::vec3 RandomVector3(float val);
  static glm::vec3 RandomVector3(float min, float max);
  static glm::vec3 RandomVector3Except(RandomType type, float val);
  // `num` distinct names; no more than the table's distinct names.
  static std::vector<std::string> GetRandomName(int num);
  static glm::vec3 GetHalfSpherePoint(int axis, float radius, const glm::vec3& center);
  static glm::vec3 GetHollowHalfSpherePoint(float radius, const glm::vec3& center, float offset);
  // The first index at which the running sum passes a uniform draw; 0 if none.
  static int RamdomProbability(const std::vector<float>& probabilitys);
};

}  // namespace qb::Palvo
