#pragma once

#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/SpawnMgr.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qb::test {

// One level.csv row; the columns the level world reads are the arguments.
inline std::string LevelRow(int id, const std::string& compose, const std::string& enemyLevel = "1",
                            const std::string& team = "0", int style = 1, int isShop = 0, int originGround = 0,
                            int rainy = 0, const std::string& light = "Day") {
  return std::to_string(id) + "#" + light + "#" + std::to_string(rainy) + "#" + std::to_string(originGround) + "#" +
         std::to_string(style) + "#" + compose + "#" + enemyLevel + "#" + team +
         "#100#0#Gold,100#0#0#25#2#0#0#" + std::to_string(isShop) + "#3#0#Level_Test##Level#10#\n";
}

// The shipped content under `assets`, nothing cached from before, and a fresh
// profile saving into `folder` at `level`, with the game screen open: what a
// new player has when the level starts. Needs a live engine.
inline void StartShippedProfile(const std::filesystem::path& assets, const std::filesystem::path& folder, int level) {
  eng::Content::SetRoot(assets);
  eng::Templates::ClearCache();
  eng::Resources::UnloadAll();
  PlayerData::Instance() = PlayerData();
  PlayerData::Instance().SetDataFolder(folder.string());
  PlayerData::Instance().Init(PlayerData::kSaveFile);
  PlayerData::Instance().my_GameData.NowLevel = level;
  GameMgr::Instance()->OpenGameView();
}

// Whether a line at `level` contains `part`.
inline bool Logged(const eng::LogCapture& log, eng::LogLevel level, const std::string& part) {
  for (const auto& line : log.Lines())
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  return false;
}

// A fresh engine on the level fixtures (tests/game/level/fixtures), small
// tables written in the test, a profile in a folder of its own, and a record
// of the notifications posted.
class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    eng::Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
    eng::Templates::ClearCache();
    eng::Resources::UnloadAll();
    eng::RenderSettings::Reset();
    eng::Random::InitState(7);
    ClearAllTables();
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-level-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    PlayerData::Instance() = PlayerData();
    PlayerData::Instance().SetDataFolder(folder.string());
    PlayerData::Instance().Init(PlayerData::kSaveFile);
    ParseTableText<Struct_Location>("1#0#Ground#Sky_Test#Car#\n2#0#Ground2#Sky_Test#Car#\n");
    ParseTableText<Struct_Enemy>("0#Soldier#1#0#1#\n1#Soldier#1#1#1#\n");
    ParseTableText<Struct_EnemyTeam>("0#0#\n1#1#\n");
    ParseTableText<Struct_GunGroup>("0#3#\n1#3,7#\n");
    ParseTableText<Struct_Enemylevel>("0#50#2#4#\n1#60#2#4#\n2#70#2#4#\n3#80#2#4#\n");
    for (const char* name : {Notifications::Load_Map, Notifications::Next_Map, Notifications::GameStart,
                             Notifications::MoveToThirdPersonView}) {
      NotificationMgr::Instance().RegisterNotification(
          name, NotificationDelegate(this, std::string("count ") + name, [this, name](NotificationArgs*) { ++posted[name]; }));
    }
  }
  void TearDown() override {
    for (const char* name : {Notifications::Load_Map, Notifications::Next_Map, Notifications::GameStart,
                             Notifications::MoveToThirdPersonView})
      NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, std::string("count ") + name, {}));
    ClearAllTables();
    PlayerData::Instance() = PlayerData();
    std::filesystem::remove_all(folder);
  }

  void SetLevels(const std::string& rows) { ParseTableText<Struct_Level>(rows); }

  // Builds the profile's level as the level scene does when it comes up.
  MapMgr* Build(int nowLevel) {
    PlayerData::Instance().my_GameData.NowLevel = nowLevel;
    eng::GameObject* holder = eng::GameObject::Create("MapMgr");
    return holder->AddComponent<MapMgr>();
  }

  static std::vector<bool> Shown(const MapMgr& map) {
    std::vector<bool> shown;
    for (const auto& piece : map.MapList) shown.push_back(piece && piece->gameObject()->activeSelf());
    return shown;
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }

  std::filesystem::path folder;
  std::map<std::string, int> posted;
  eng::Engine engine;
};

}  // namespace qb::test
