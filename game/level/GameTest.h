#pragma once

#include "game/profile/TaskName.h"

#include "engine/core/Component.h"

#include <cstdint>

namespace eng {
class Text;
}

namespace qb {

// The developer's panel in the level scene: jump to a level, set currencies,
// wipe the save, force a win or a loss, finish a task. It is shown only when
// the program runs with --dev; otherwise its object is switched off as the
// scene loads.
class GameTest : public eng::Component {
 public:
  eng::Ref<eng::Text> tiaoguan;
  int levelVal = 1;
  int type = 1;
  std::uint64_t dataVal1 = 1000;
  int dataVal2 = 0;
  TaskName task_type = TaskName::CollectGuns;
  int taskVal = 1;

  void Awake() override;

  void level1();
  void OnClickTiaoguan();
  void Prop1();
  void Prop2();
  void t1();
  void Win();
  void GameOver();
  void FinishTask();
  // The panel's own step buttons for the level box, so a level can be
  // chosen without a keyboard.
  void LevelUp();
  void LevelDown();
  // Ends the fight stop the soldier stands at, as the weapon does when the
  // stop's last enemy dies.
  void EndStop();
};

}  // namespace qb
