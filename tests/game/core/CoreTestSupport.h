#pragma once

#include "game/core/assets/ResourcePath.h"
#include "game/core/assets/AssetComponents.h"
#include "game/core/services/CoreServiceComponents.h"
#include "game/core/assets/LocalizationMgr.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qb::test {

// A fresh engine on the fixture content, language US, and a data folder of
// its own so nothing is written outside the test's temporary folder.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAssetComponents();
    RegisterCoreServiceComponents();
    eng::Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
    eng::Templates::ClearCache();
    eng::Resources::UnloadAll();
    dataFolder = std::filesystem::path(::testing::TempDir()) /
                 ("qb-core-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder);
    ResourcePath::SetDataFolder(dataFolder.string());
    SetLanguage(Language::US);
  }
  void TearDown() override {
    ResourcePath::SetDataFolder("");
    std::filesystem::remove_all(dataFolder);
    SetLanguage(Language::US);
  }
  static void SetLanguage(Language language) {
    LocalizationMgr::Instance().language = language;
    LocalizationMgr::Instance().SetUp();
  }
  // Runs frames until the routine ends; false if it is still running after `limit`.
  bool RunUntilDone(const eng::RoutineHandle& routine, int limit = 20) {
    for (int i = 0; i < limit && routine.running(); ++i) engine.RunFrame();
    return !routine.running();
  }

  std::filesystem::path dataFolder;
  eng::Engine engine;
};

}  // namespace qb::test
