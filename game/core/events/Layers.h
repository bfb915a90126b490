#pragma once

namespace qb {

// Collision layer names the barrel blast turns into a mask.
struct Layers {
  static constexpr const char* Enemy = "Enemy";
  static constexpr const char* Hostage = "Hostage";
  static constexpr const char* Exploder = "Exploder";
};

// The game's layer numbers, beside the engine's own (eng::Layer).
namespace GameLayer {
constexpr int Enemy = 8;
constexpr int Hostage = 9;
constexpr int Exploder = 10;
constexpr int Model = 11;  // weapon previews
constexpr int GUI = 12;
constexpr int PlayerModel = 16;  // skin previews
}  // namespace GameLayer

// Gives the engine the game's layer names (content names layers by them);
// start-up and content checks call it before loading anything.
void RegisterGameLayers();

}  // namespace qb
