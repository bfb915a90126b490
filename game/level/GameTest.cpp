/*
 * Carries out debug commands on the profile, the notification centre and the panel's own level
 * number. levelVal is shared: the step buttons change it and write it to the text box, the box is
 * read back into it before a jump, and level1 forces it into range.
 */
#include "game/level/GameTest.h"

#include "game/config/CsvCells.h"
#include "game/core/app/GameConfig.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Forms.h"
#include "game/core/events/SceneName.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PropType.h"
#include "game/screens/tasks/TaskView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace qb {

void GameTest::Awake() {
  if (!GameConfig::devPanel) gameObject()->SetActive(false);
  // Text already in the box is kept, and OnClickTiaoguan then starts that level, not the levelVal
  // set here.
  if (eng::Text* box = tiaoguan.get(); box && box->text().empty()) box->set_text(std::to_string(levelVal));
}

void GameTest::level1() {
  // The panel once took levels up to 75; only the shipped levels can be played, and
  // the profile reads any other number back as level 1.
  if (levelVal < 1 || levelVal > GameData::kLevelCount) levelVal = 1;
  PlayerData& profile = PlayerData::Instance();
  // Set before the load starts, so the profile already holds the new level while the scene loads.
  profile.my_GameData.NowLevel = levelVal;
  if (GameMgr* game = GameMgr::Instance()) game->StartCoroutine(game->LoadSceneAsync(SceneName::s_GameScene));
  profile.SaveData();
}

void GameTest::OnClickTiaoguan() {
  // Without a box the number is 0, which level1 turns into 1.
  levelVal = tiaoguan ? ParseInt32(tiaoguan->text()) : 0;
  level1();
}

void GameTest::Prop1() {
  PlayerData& profile = PlayerData::Instance();
  profile.SetPropCount(static_cast<PropType>(type), std::to_string(dataVal1), dataVal2);
  profile.SaveData();
}

void GameTest::Prop2() {
  PlayerData& profile = PlayerData::Instance();
  profile.SetPropCount(PropType::Gold, "100000", 0);
  profile.SetPropCount(PropType::Diamond, "100000", 0);
  profile.SaveData();
}

void GameTest::t1() {
  // The backup would bring the wiped save back at the next start.
  const std::string path = PlayerData::Instance().store_file.Path();
  if (path.empty()) return;
  // The error_code overloads do not throw, so a missing save does not keep the backup from being
  // removed.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::filesystem::remove(path + ".bak", ignored);
}

void GameTest::Win() { NotificationMgr::Instance().PostNotification(Notifications::GameWin); }

void GameTest::GameOver() { NotificationMgr::Instance().PostNotification(Notifications::GameOver); }

void GameTest::FinishTask() {
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::FinishTask, task_type,
                                                       static_cast<std::int64_t>(taskVal));
  // An open task screen shows the new count at once, not at its next opening.
  if (MainFormLayer* main = MainFormLayer::Instance())
    if (auto* tasks = dynamic_cast<TaskView*>(main->GetForm(Forms::TaskView))) tasks->Refresh();
  // Saved after the post, so that progress counted by its handlers is written too.
  PlayerData::Instance().SaveData();
}

void GameTest::EndStop() { NotificationMgr::Instance().PostNotification(Notifications::NoEnemiesLeft); }

void GameTest::LevelUp() {
  // Wraps from the last level to 1; a number above the range also becomes 1.
  levelVal = levelVal >= GameData::kLevelCount ? 1 : levelVal + 1;
  if (eng::Text* box = tiaoguan.get()) box->set_text(std::to_string(levelVal));
}

void GameTest::LevelDown() {
  // Wraps from 1 to the last level, as does anything lower.
  levelVal = levelVal <= 1 ? GameData::kLevelCount : levelVal - 1;
  if (eng::Text* box = tiaoguan.get()) box->set_text(std::to_string(levelVal));
}

}  // namespace qb
