#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace qb {

// What the bot sees in the main camera's picture: the things a player can
// shoot (and the hostages he must not), each where it shows on screen and
// only when nothing stands between it and the camera. Made from the scene's
// tagged colliders projected by the camera and checked with a ray, so it
// knows no more than the picture shows: no health, no enemy's next move.
// The bot owns one and refreshes it each time it looks. Between looks it
// remembers, as a player does, where on each thing it last saw it (looked at
// first next time) and what was hidden (looked over closely only every few
// looks; its middle is still checked each time).
class BotEyes {
 public:
  enum class Kind : std::uint8_t { Grenade, Head, Body, Barrel, Hostage, Target, Supply };
  // What an enemy looks like: a soldier, a dog running in, or a boss (the
  // big figure with a health bar). Anything that is not an enemy is a Thing.
  enum class Figure : std::uint8_t { Thing, Soldier, Dog, Boss };

  struct Sighting {
    Kind kind = Kind::Body;
    glm::vec2 screen{0.0f};
    glm::vec3 world{0.0f};
    float distance = 0;
    // The object the bullet would meet: the collider's object.
    const eng::GameObject* object = nullptr;
    // The enemy, hostage or thing it belongs to (the same for a head and its body).
    const eng::GameObject* owner = nullptr;
    Figure figure = Figure::Thing;
    // The gun nest or car a third-boss gunner mans (seen by where he stands), else null.
    const eng::GameObject* group = nullptr;
  };

  // Looks hidden things are left between two close looks.
  static constexpr int kHiddenRecheck = 5;

  BotEyes();
  // Looks through `camera` as far as `range` (the aim's reach).
  void Look(const eng::Camera& camera, float range);
  // Rays cast by all looks so far.
  std::uint64_t raysCast() const { return rays_; }
  const std::vector<Sighting>& seen() const { return seen_; }
  // Living enemies on screen (a head or a body showing counts once).
  int EnemiesInSight() const;

  // What the ray through a screen point meets first (the aim's own ray), as
  // one of the kinds; false when it meets nothing tagged or nothing at all.
  static bool FirstOnRay(const eng::Camera& camera, glm::vec2 screen, float range, Kind& kind,
                         const eng::GameObject** owner = nullptr);
  // Whether a living hostage stands anywhere on the ray through a screen
  // point, even behind a falling body: where the rest of a burst would go.
  static bool HostageOnRay(const eng::Camera& camera, glm::vec2 screen, float range);

 private:
  // What the eyes remember of one thing from the last look.
  struct Memory {
    const eng::GameObject* object = nullptr;
    // The point that showed it (an index into the looked-at points), or -1.
    int shownAt = -1;
    // The look from which a hidden thing is looked over closely again.
    int closeLookAt = 0;
  };
  struct LookAt;
  void LookAtThing(eng::GameObject& object, const LookAt& at);

  std::vector<Sighting> seen_;
  std::vector<Memory> memory_;
  std::vector<Memory> remembered_;
  int looks_ = 0;
  std::uint64_t rays_ = 0;
};

}  // namespace qb
