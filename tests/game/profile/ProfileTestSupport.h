#pragma once

#include "GameFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/profile/PlayerData.h"
#include "game/profile/TaskName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qb::test {

// 2024-03-03T09:05:07+08:00
constexpr int64_t kMorning = 1709427907;
constexpr int kChinaOffset = 8 * 60;

// The game fixture with a settable calendar, a profile bound to the test's
// data folder but not yet opened, and a record of every task report posted
// on the bus.
class ProfileTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // These tests open the profile themselves, on an empty folder.
    folder = dataFolder;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto clock = std::make_unique<eng::SetLocalClock>(kMorning, kChinaOffset, engine.time());
    calendar = clock.get();
    engine.time().set_localClock(std::move(clock));
    PlayerData::Instance() = PlayerData();
    PlayerData::Instance().SetDataFolder(folder.string());
    ListenForSounds();
    NotificationMgr::Instance().RegisterNotification(
        Notifications::FinishTask, NotificationDelegate(this, "record", [this](NotificationArgs* args) {
          reports.emplace_back(args->Param<TaskName>(0), args->Param<int64_t>(1));
        }));
  }

  void TearDown() override {
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "record", {}));
    GameFixture::TearDown();
  }

  PlayerData& player() { return PlayerData::Instance(); }
  std::filesystem::path SavePath() const { return folder / PlayerData::kSaveFile; }

  // Opens the profile again from disk, as the next start of the game does.
  void Restart() {
    PlayerData::Instance() = PlayerData();
    PlayerData::Instance().SetDataFolder(folder.string());
    ListenForSounds();
    PlayerData::Instance().Init(PlayerData::kSaveFile);
  }

  void ListenForSounds() {
    PlayerData::Instance().soundPlayer = [this](const std::string& name) { sounds.push_back(name); };
  }

  std::string ReadSave() const {
    std::ifstream in(SavePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void WriteSave(const std::string& text) const {
    std::ofstream out(SavePath(), std::ios::trunc);
    out << text;
  }

  eng::SetLocalClock* calendar = nullptr;
  std::filesystem::path folder;
  std::vector<std::pair<TaskName, int64_t>> reports;
  std::vector<std::string> sounds;
};

}  // namespace qb::test
