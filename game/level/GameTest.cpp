#include "game/level/GameTest.h"

namespace qb {
void GameTest::Awake() {}
void GameTest::level1() {}
void GameTest::OnClickTiaoguan() {}
void GameTest::Prop1() {}
void GameTest::Prop2() {}
void GameTest::t1() {}
void GameTest::Win() {}
void GameTest::GameOver() {}
void GameTest::FinishTask() {}
void GameTest::LevelUp() {}
void GameTest::LevelDown() {}
}  // namespace qb
