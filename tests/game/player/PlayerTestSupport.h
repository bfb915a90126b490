#pragma once

#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/PathPoint.h"
#include "game/level/PathWay.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "tests/game/core/ui/FormTestSupport.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qb::test {

// One level.csv row with the columns the walk reads.
inline std::string PlayerLevelRow(int id, const std::string& compose, int isShop = 0, const std::string& enemyLevel = "1",
                                  int pushA = 0, int weaponUpgrade = 0, int style = 1) {
  // One team per piece, as many as enemy levels.
  std::string team = "0";
  for (char c : enemyLevel)
    if (c == ',') team += ",0";
  return std::to_string(id) + "#Day#0#0#" + std::to_string(style) + "#" + compose + "#" + enemyLevel + "#" + team +
         "#100#0#Gold,100#0#0#25#2#0#" + std::to_string(pushA) + "#" + std::to_string(isShop) + "#3#" +
         std::to_string(weaponUpgrade) + "#Level_Test##Level#10#\n";
}

// The notifications a test watches, counted, with the last int argument.
class PostLog {
 public:
  void Watch(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      watched_.push_back(name);
      NotificationMgr::Instance().RegisterNotification(
          name, NotificationDelegate(this, std::string("log ") + name, [this, name](NotificationArgs* args) {
            ++count[name];
            order.push_back(name);
            if (args && args->ParamCount() > 0) lastInt[name] = args->Param<int>(0);
          }));
    }
  }
  ~PostLog() {
    for (const std::string& name : watched_)
      NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "log " + name, {}));
  }
  std::map<std::string, int> count;
  std::map<std::string, int> lastInt;
  std::vector<std::string> order;

 private:
  std::vector<std::string> watched_;
};

// A fresh engine on the player fixtures (tests/game/player/fixtures): the
// screen layers with the few screens the walk asks for, small tables set by
// each test, and a profile in a folder of its own.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    stage.Build(std::string(QB_TEST_DIR) + "/fixtures");
    for (const char* form : {"GameView", "EndShopView", "WarehouseView"})
      stage.main->RegisterForm(form, std::string("GUI_US/") + form);
    eng::Random::InitState(7);
    ClearAllTables();
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-player-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    PlayerData::Instance() = PlayerData();
    PlayerData::Instance().SetDataFolder(folder.string());
    PlayerData::Instance().Init(PlayerData::kSaveFile);
    ParseTableText<Struct_EnemyTeam>("0#0#\n");
    ParseTableText<Struct_Enemy>("0#Soldier#1#0#1#\n");
    ParseTableText<Struct_Enemylevel>("0#50#2#4#\n1#60#2#4#\n");
    ParseTableText<Struct_Location>("1#0#Ground#Sky_Test#jipu01#\n2#0#Ground#Sky_Test#feiji_01#\n3#0#Ground#Sky_Test#motuo01#\n");
  }
  void TearDown() override {
    ClearAllTables();
    PlayerData::Instance() = PlayerData();
    std::filesystem::remove_all(folder);
  }

  void SetLevels(const std::string& rows) { ParseTableText<Struct_Level>(rows); }

  // The level scene as it comes up for `level`: the soldier, the overview
  // camera and the level builder, in that order.
  void BuildLevel(int level, bool home = false) {
    PlayerData::Instance().my_GameData.NowLevel = level;
    game = GameMgr::Instance();
    game->set_IsHome(home);
    game->set_IsGamePause(false);
    soldier = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Player/Soldier"));
    overview = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Player/Overview"));
    maps = eng::GameObject::Create("MapMgr")->AddComponent<MapMgr>();
    player = soldier->GetComponent<PlayerController>();
    walk = soldier->GetComponent<PlayerMovement>();
    status = soldier->GetComponent<PlayerStatusInfo>();
  }

  // Runs frames until `done` holds; false if it still does not after `limit`.
  template <class Pred>
  bool RunUntil(Pred done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.RunFrame();
    }
    return done();
  }

  std::vector<std::string> OpenForms() const { return stage.main->FormNames(); }

  eng::Engine engine;
  FormStage stage;
  std::filesystem::path folder;
  GameMgr* game = nullptr;
  eng::GameObject* soldier = nullptr;
  eng::GameObject* overview = nullptr;
  MapMgr* maps = nullptr;
  PlayerController* player = nullptr;
  PlayerMovement* walk = nullptr;
  PlayerStatusInfo* status = nullptr;
};

}  // namespace qb::test
