#pragma once

#include "game/level/MapCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qb::test {

// The sound fixture piece, changed by `edit` before it is built, and what the
// map check says of it. Needs a LevelTest's engine.
inline std::vector<std::string> CheckEditedFixturePiece(const std::function<void(nlohmann::json&)>& edit) {
  std::ifstream in(std::string(QB_TEST_DIR) + "/fixtures/Prefabs/Maps/Piece.json");
  nlohmann::json piece = nlohmann::json::parse(in);
  edit(piece);
  eng::GameObject* built = eng::Templates::Build(piece, "Piece.json");
  return CheckMapPiece(*built);
}

}  // namespace qb::test
