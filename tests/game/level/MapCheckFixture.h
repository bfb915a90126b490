#pragma once

#include "game/config/CsvCells.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/events/Paths.h"
#include "game/level/MapCheck.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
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

// The map check said `expected` among `problems`, or, when `expected` is
// empty, said nothing at all.
inline void ExpectProblem(const std::vector<std::string>& problems, const std::string& expected) {
  if (expected.empty()) {
    EXPECT_TRUE(problems.empty()) << problems.front();
  } else {
    EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end())
        << (problems.empty() ? std::string("no problem found") : problems.front());
  }
}

// Every piece of every shipped level, in every language's tables, loaded from
// the shipped assets and handed to `look` with its table set and name (a
// trace names the set, the level and the piece). Runs its own engine.
inline void ForEachShippedPiece(
    const std::function<void(const std::string& folder, const std::string& name, const eng::GameObject& piece)>& look) {
  const std::filesystem::path assets = std::string(QB_SOURCE_DIR) + "/assets";
  RegisterAllComponents();
  eng::Engine engine;
  eng::Content::SetRoot(assets);
  eng::Templates::ClearCache();
  for (const char* folder : {"CSV_US", "CSV_US2", "CSV_CN2"}) {
    SCOPED_TRACE(folder);
    ClearAllTables();
    ASSERT_TRUE(LoadTablesFromFolder(assets / folder).Ok());
    ASSERT_EQ(Struct_Level::Count(), 51u);
    for (const auto& level : Struct_Level::DatasList) {
      for (const std::string& name : SplitList(level->compose, ',')) {
        if (name.empty()) continue;
        SCOPED_TRACE("level " + std::to_string(level->id) + " piece " + name);
        const eng::GameObject* piece = eng::Templates::Load(std::string(Paths::MapPath) + name);
        ASSERT_NE(piece, nullptr);
        look(folder, name, *piece);
      }
    }
  }
}

}  // namespace qb::test
