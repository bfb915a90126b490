#pragma once

#include "game/config/TableLoader.h"
#include "game/core/app/Components.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/assets/ResourcePath.h"
#include "game/core/events/NotificationMgr.h"
#include "game/input/InputManager.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qb::test {

// What a game-level test stands on: an engine with every component type
// registered as start-up does (physics and UI included), the shipped content
// and tables in US English, and a fresh profile in a data folder of the
// test's own. Everything shared between tests (singletons, caches, render
// settings, the language) is reset before and after each one, so nothing
// leaks from one test to the next. Frames follow the engine's own step:
// engine.RunFrames(n), engine.RunSeconds(s).
class GameFixture : public ::testing::Test {
 protected:
  // `contentRoot` is the shipped assets unless a test brings its own.
  explicit GameFixture(std::filesystem::path contentRoot = std::filesystem::path(QB_SOURCE_DIR) / "assets")
      : contentRoot_(std::move(contentRoot)) {}

  void SetUp() override {
    ResetSharedState();
    RegisterAllComponents();
    eng::Content::SetRoot(contentRoot_.string());
    const std::filesystem::path tables = std::filesystem::path(QB_SOURCE_DIR) / "assets" / TableFolderName("US");
    ASSERT_TRUE(LoadTablesFromFolder(tables).Ok()) << tables;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataFolder = std::filesystem::path(::testing::TempDir()) /
                 ("qb-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    ResourcePath::SetDataFolder(dataFolder.string());
    PlayerData::Instance().SetDataFolder(dataFolder.string());
    PlayerData::Instance().Init(PlayerData::kSaveFile);
  }

  void TearDown() override {
    ResetSharedState();
    std::filesystem::remove_all(dataFolder);
  }

  static void SetLanguage(Language language) {
    LocalizationMgr::Instance().language = language;
    LocalizationMgr::Instance().SetUp();
  }

  std::filesystem::path dataFolder;
  eng::Engine engine;

 private:
  static void ResetSharedState() {
    eng::Templates::ClearCache();
    eng::Resources::UnloadAll();
    eng::RenderSettings::Reset();
    InputManager::Instance().Reset();
    NotificationMgr::Instance().Reset();
    eng::LayerMask::ResetLayerNames();
    PlayerData::Instance() = PlayerData();
    ResourcePath::SetDataFolder("");
    ClearAllTables();
    SetLanguage(Language::US);
  }

  std::filesystem::path contentRoot_;
};

}  // namespace qb::test
