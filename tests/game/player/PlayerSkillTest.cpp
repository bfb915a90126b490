/*
 * Drives the lock-and-kill skill from its button: a click locks the enemies in view, the skill
 * shoots each of them, and the button then fills its cooldown. The fixture lays a piece whose
 * spawner lists the enemies, and the tests follow the skill by its start and end notifications,
 * the soldier's state and the button's image and label.
 */
#include "tests/game/player/FightTestSupport.h"

#include "game/player/Btn_Skill_LockAndKill.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb::test {
namespace {

// The lock-and-kill skill at a fight stop: three enemies in view, one behind
// a wall, the current piece's spawner listing all four, and the skill
// button of the game screen.
class PlayerSkillTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    PlayerData::Instance().my_GameData.NowLevel = 0;  // no level to build: the test lays its own piece
    maps = eng::GameObject::Create("MapMgr")->AddComponent<MapMgr>();
    MapMgr::Instance();
    eng::GameObject* piece = eng::GameObject::Create("Piece");
    // The spawner has to be in place before MapRoot is added, because nothing here assigns
    // spawnMgr and it is read back two lines below.
    eng::GameObject::Create("Spawn", piece->transform())->AddComponent<SpawnMgr>();
    maps->curMap = piece->AddComponent<MapRoot>();
    spawner = maps->curMap->spawnMgr.get();

    eng::GameObject* button = eng::GameObject::Create("Btn_Skill_LockAndKill");
    eng::GameObject* click = eng::GameObject::Create("Button", button->transform());
    click->AddComponent<eng::Button>();
    image = eng::GameObject::Create("CD", button->transform())->AddComponent<eng::Image>();
    label = eng::GameObject::Create("CDText", button->transform())->AddComponent<eng::Text>();
    // The button stays inactive while its component is added and given its image and label, so it
    // first becomes active with both fields set.
    button->SetActive(false);
    skillButton = button->AddComponent<Btn_Skill_LockAndKill>();
    skillButton->img_CD = image;
    skillButton->text_CD = label;
    button->SetActive(true);
  }

  // Enemies meant for the skill go through here: MakeEnemy puts one in the scene, and the list
  // entry makes him one of the current piece's.
  Enemy* Listed(glm::vec3 at) {
    Enemy* enemy = MakeEnemy(at);
    spawner->curEnemy.emplace_back(enemy->gameObject());
    return enemy;
  }

  MapMgr* maps = nullptr;
  SpawnMgr* spawner = nullptr;
  Btn_Skill_LockAndKill* skillButton = nullptr;
  eng::Image* image = nullptr;
  eng::Text* label = nullptr;
};

TEST_F(PlayerSkillTest, LockAndKillKillsEveryLockedEnemyAndTheButtonCoolsDown) {
  ASSERT_NE(spawner, nullptr);
  Arm(kGlock);
  std::vector<Enemy*> seen = {Listed({-3, 0, 15}), Listed({0, 0, 18}), Listed({3, 0, 14})};
  Enemy* hidden = Listed({6, 0, 16});
  eng::GameObject* wall = eng::GameObject::Create("Wall");
  // The wall spans x from 3.5 to 5.5. Seen from the origin, the line to the hidden enemy at (6,
  // 16) crosses z = 12 at x = 4.5, the wall's middle, while the line to the one at (3, 14) passes
  // at about 2.6 and stays clear.
  wall->transform()->set_position({4.5f, 1.5f, 12});
  wall->AddComponent<eng::BoxCollider>()->set_size({2, 4, 0.3f});
  engine.RunFrame();
  ASSERT_TRUE(skillButton->Ready());

  skillButton->OnClickBtnLockAndKill();
  EXPECT_EQ(Posted(Notifications::Start_Skill_LockAndKill), 1);
  EXPECT_EQ(skill->my_LockAndKill->my_Enemys.size(), 3u) << "the enemy behind the wall is not locked";
  EXPECT_TRUE(skill->my_isLockAndKill);
  EXPECT_TRUE(Has(PlayerState::SKILL_LOCKANDKILL));
  EXPECT_FALSE(skillButton->Ready());

  ASSERT_TRUE(RunUntil([&] { return Posted(Notifications::End_Skill_LockAndKill) == 1; }, 60 * 20));
  for (Enemy* enemy : seen) EXPECT_FALSE(enemy->enemyAlive);
  EXPECT_TRUE(hidden->enemyAlive);
  EXPECT_FALSE(skill->my_isLockAndKill);
  EXPECT_FALSE(Has(PlayerState::SKILL_LOCKANDKILL));
  EXPECT_EQ(FightStats::Get().shots, 3) << "one bullet a locked head";
  EXPECT_EQ(attack->curPlayerWeapon->curBulletNmb, Struct_Weapons::Row(kGlock)->maxBulletNmb) << "no magazine used";

  const float cooldown = Struct_Skills::Row(0)->Skill_CD;
  // The cooldown is measured in real seconds, and halfway through both the image and the label
  // read one half.
  RunRealSeconds(cooldown / 2);
  EXPECT_FALSE(skillButton->Ready());
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.05f);
  EXPECT_EQ(label->text(), "50%");
  skillButton->OnClickBtnLockAndKill();
  EXPECT_EQ(Posted(Notifications::Start_Skill_LockAndKill), 1) << "no second start while cooling down";
  // The extra 0.2 s carries the clock past the end, so the check does not hang on the last frame.
  RunRealSeconds(cooldown / 2 + 0.2);
  EXPECT_TRUE(skillButton->Ready());
  EXPECT_FALSE(image->gameObject()->activeSelf());
}

// The enemy is on the spawner's list, so it is his place behind the soldier that keeps him from
// being locked. An empty lock posts no start and leaves the button ready for another click.
TEST_F(PlayerSkillTest, NothingInViewLocksNothingAndCostsNoCooldown) {
  Arm(kGlock);
  Listed({0, 0, -15});  // behind the soldier
  engine.RunFrame();
  skillButton->OnClickBtnLockAndKill();
  EXPECT_EQ(Posted(Notifications::Start_Skill_LockAndKill), 0);
  EXPECT_FALSE(skill->my_isLockAndKill);
  EXPECT_TRUE(skillButton->Ready());
}

}  // namespace
}  // namespace qb::test
