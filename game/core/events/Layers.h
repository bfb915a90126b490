#pragma once

namespace qb {

// Collision layer names the barrel blast turns into a mask.
struct Layers {
  static constexpr const char* Enemy = "Enemy";
  static constexpr const char* Hostage = "Hostage";
  static constexpr const char* Exploder = "Exploder";
};

}  // namespace qb
