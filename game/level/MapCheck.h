#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace qb {

// What the content check finds wrong with one map piece template: its
// parts ("Map", "MapEnter", the exit), its rail path (present, a start
// point, fight quotas above zero and within the enemies that are awake, and
// in reach, by each stop), its spawner and the action points its spawn points need.
// Empty when the piece is sound.
std::vector<std::string> CheckMapPiece(const eng::GameObject& piece);

// Whether every enemy can be shot in the head from the stop he fights at:
// the line from the soldier's eye at the stop to the enemy's head where he
// shows himself (risen, leaning out, at his patrol's attack points, rolled
// out) must meet no solid collider of the piece. A cover put down for one
// enemy that hides another makes the stop one the player cannot clear.
// One line per hidden enemy, naming the collider in the way; part of
// CheckMapPiece.
std::vector<std::string> CheckSightLines(const eng::GameObject& piece);

// Whether every hostage stands clear of the line of fire beyond each enemy:
// seen from the stop the enemy fights at, no hostage may stand past the
// enemy within a few degrees of the line to his head or chest, nor within a
// metre of it, where a burst that flies on after he drops (or a shot that
// misses him) would find the hostage; nor within 3.5 of the path, which the
// soldier walks on shooting a stop's last enemies. One line per hostage and
// enemy, and per hostage too near the path; part of CheckMapPiece.
std::vector<std::string> CheckHostageLines(const eng::GameObject& piece);

// The level part of `--check-content`: every template the tables of each
// language name (map pieces, end grounds, vehicles, light settings and sky
// materials, enemies, hostages, barrel, targets, supplies, health bar,
// rain), with the component the game expects on it, and every map piece
// under Prefabs/Maps through CheckMapPiece. Prints a line per problem and a
// summary line; returns the number of problems.
int CheckLevelContent(const std::filesystem::path& assetsRoot, std::ostream& out);

}  // namespace qb
