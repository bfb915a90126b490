// The player's profile read from a save file someone else wrote, then the
// reads the screens make of it and a save.
#include "FuzzSupport.h"

#include "game/profile/PlayerData.h"
#include "game/profile/TaskData.h"

#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::fuzz::QuietOnce();
  const std::filesystem::path folder = qb::fuzz::ScratchFolder() / "profile";
  // The save further down writes here too, so the folder is emptied to keep one input's files from
  // reaching the next.
  std::filesystem::remove_all(folder);
  qb::fuzz::WriteFile(folder / qb::PlayerData::kSaveFile,
                      std::string_view(reinterpret_cast<const char*>(data), size));

  qb::PlayerData& player = qb::PlayerData::Instance();
  // The instance outlives the run, so it is reset first; otherwise a crash could depend on earlier
  // inputs and not replay from one file.
  player = qb::PlayerData();
  eng::SaveFileOps ops = eng::SaveFileOps::Posix();
  // Reports success without syncing, which saves disk time. The file operations and folder are set
  // before Init, which reads the file.
  ops.fsync = [](int) { return 0; };
  player.store_file.SetFileOps(ops);
  player.SetDataFolder(folder.string());
  player.soundPlayer = [](const std::string&) {};
  player.Init(qb::PlayerData::kSaveFile);

  const qb::GameData& profile = player.my_GameData;
  // Whatever the file held, the loaded level must lie in 1 to kLevelCount; the trap makes a breach
  // count as a crash.
  if (profile.NowLevel < 1 || profile.NowLevel > qb::GameData::kLevelCount) __builtin_trap();
  (void)player.GetSignDate();
  (void)player.LoadTask();
  (void)player.GetOfflineEarning();
  (void)player.GetDayOfInstallation();
  for (const auto& [type, counts] : profile.PropCountMap)
    for (const auto& [sub, count] : counts) (void)player.IsHaveProp(type, sub);
  player.AddPropCount(qb::PropType::Gold, "100");
  player.AddPropCount(qb::PropType::Diamond, "-1");
  player.SaveData();
  player = qb::PlayerData();
  return 0;
}
