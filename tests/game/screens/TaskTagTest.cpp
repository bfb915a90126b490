/*
 * Checks the text rule of the target banner by itself, then the banner's behaviour inside the
 * opened game screen. The fixture builds the stage and loads the sprites, a test opens a level,
 * and engine time is then run forward in measured steps while the positions of the icon and text
 * panels are compared with where they started. The two panels move at different speeds, so the
 * step lengths are chosen to land between their arrivals.
 */
#include "ScreenTaps.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/level/GameView.h"
#include "game/screens/tasks/TaskTag.h"
#include "tests/game/core/ui/FormTestSupport.h"
#include "tests/support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace qb {
namespace {

// The count replaces an underscore only when there is exactly one. With none or two the content
// comes back unchanged, and an empty content stays empty.
TEST(TaskTagText, TheCountGoesWhereTheDescriptionHasItsOneGap) {
  struct Case {
    const char* content;
    std::uint32_t count;
    const char* shown;
  };
  const Case cases[] = {
      {"Kill _ enemies", 20, "Kill 20 enemies"},
      {"Finish within _ seconds", 95, "Finish within 95 seconds"},
      {"_ head shots", 3, "3 head shots"},
      {"Kill them all_", 7, "Kill them all7"},
      {"Use the rifle", 5, "Use the rifle"},
      {"Kill _ of _ enemies", 5, "Kill _ of _ enemies"},
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskTag::TargetText(c.content, c.count), c.shown) << c.content;
}

// The level-target banner on the shipped game screen, opened for a level as
// the game does when the level starts. Taps go through the engine's input
// and the UI event system.
class TaskTagTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    stage.Build(std::string(QB_SOURCE_DIR) + "/assets");
    stage.main->RegisterForm(Forms::GameView, "GUI_US/GameView");
    // The UI atlas's sprites by name, as start-up loads them.
    ResourceMgr* resources = ResourceMgr::Instance();
    // The load has to finish within the call that starts it, since no frame is run before the
    // sprites are looked up.
    ASSERT_FALSE(resources->StartCoroutine(resources->LoadAllSprite()).running());
    ASSERT_NE(resources->GetSprite("Task_Gold"), nullptr);
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  }

  // The level is set before the push so that the screen opens on it. One frame and a forced canvas
  // update follow, so positions are read after layout. Returns null if the form or its banner is
  // missing, which callers must assert before using IconX or TextX, as both read through the
  // stored tag.
  TaskTag* Open(int level) {
    PlayerData::Instance().my_GameData.NowLevel = level;
    GameView* view = dynamic_cast<GameView*>(stage.main->PushForm(Forms::GameView, true, {}));
    engine.RunFrame();
    eng::Canvas::ForceUpdateCanvases();
    tag = view ? view->GetComponentInChildren<TaskTag>(true) : nullptr;
    return tag;
  }
  float IconX() const { return tag->iconBg->rectTransform()->anchoredPosition().x; }
  float TextX() const { return tag->textBg->rectTransform()->anchoredPosition().x; }

  test::FormStage stage;
  TaskTag* tag = nullptr;
};

TEST_F(TaskTagTest, ShowsTheLevelsFirstTargetThenSlidesAsideAndComesBackOnATap) {
  test::ScreenInput finger(engine);
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(tag->m_text->text(), "Kill 3 enemies");
  EXPECT_EQ(tag->icon->sprite, ResourceMgr::Instance()->GetSprite("Target_Kill"));
  EXPECT_TRUE(tag->iconBg->gameObject()->activeInHierarchy());
  EXPECT_TRUE(tag->textBg->gameObject()->activeInHierarchy());
  const float iconCentre = IconX(), textCentre = TextX();
  // The banner's stored centres must equal the laid-out positions, because the slide back is later
  // measured against these same values.
  EXPECT_EQ(tag->iconCenterX, iconCentre);
  EXPECT_EQ(tag->textCenterX, textCentre);

  engine.RunSeconds(4.8);
  EXPECT_FALSE(tag->isLeft);
  EXPECT_EQ(IconX(), iconCentre) << "it waits five seconds";
  EXPECT_EQ(TextX(), textCentre);

  // Now 5.7 s after opening: the slide began at 5.0, so the icon arrived at 5.6 while the text is
  // under way until 6.0. The next step, to 6.2 s, passes that arrival, and only then is isLeft
  // set.
  engine.RunSeconds(0.9);  // the slide has begun; the icon is there in 0.6 s
  EXPECT_NEAR(IconX(), -300.0f, 0.01f);
  EXPECT_GT(TextX(), -1000.0f) << "the text takes a second";
  EXPECT_FALSE(tag->isLeft);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(TextX(), -1000.0f, 0.01f);
  EXPECT_TRUE(tag->isLeft);
  // Longer than the five-second wait, so a timer still running at the left would show up as
  // movement.
  engine.RunSeconds(6.0);
  EXPECT_NEAR(IconX(), -300.0f, 0.01f) << "at the left it stays";

  // The tucked-in icon is still on the screen to be tapped.
  ASSERT_TRUE(test::TapObject(finger.script, *tag->btn->gameObject()));
  engine.RunSeconds(0.7);
  EXPECT_NEAR(IconX(), iconCentre, 0.01f);
  EXPECT_TRUE(tag->isLeft) << "back in the middle only when the text is";
  engine.RunSeconds(0.4);
  EXPECT_NEAR(TextX(), textCentre, 0.01f);
  EXPECT_FALSE(tag->isLeft);

  // About 6.1 s after the tap: one second for the text to return, five of waiting, and the start
  // of a new slide.
  engine.RunSeconds(5.0);
  EXPECT_LT(TextX(), textCentre) << "and after a while it slides off again";
}

TEST_F(TaskTagTest, ATapDuringTheSlideOffBringsItBackForGood) {
  test::ScreenInput finger(engine);
  ASSERT_NE(Open(1), nullptr);
  const float iconCentre = IconX(), textCentre = TextX();
  // Only 0.2 s into the slide, so the text has moved but is far from its end.
  engine.RunSeconds(5.2);
  ASSERT_LT(TextX(), textCentre);
  ASSERT_TRUE(test::TapObject(finger.script, *tag->btn->gameObject()));
  // Reaches 6.7 s after opening, beyond the 6.0 s at which the first slide would have ended. Had
  // the tap not cancelled it, the text would be at the left or isLeft set by now.
  engine.RunSeconds(1.5);
  EXPECT_NEAR(IconX(), iconCentre, 0.01f);
  EXPECT_NEAR(TextX(), textCentre, 0.01f);
  EXPECT_FALSE(tag->isLeft) << "the interrupted slide does not mark it as gone";
}

TEST_F(TaskTagTest, EachLevelShowsItsOwnTargetFromTheMiddleAndALevelWithoutOneShowsNone) {
  ASSERT_NE(Open(1), nullptr);
  const float iconCentre = IconX();
  // Leaves the banner tucked away before the form is popped, so that the next level proves it
  // starts from the middle whatever state the last one ended in.
  engine.RunSeconds(6.5);
  ASSERT_TRUE(tag->isLeft);
  stage.main->PopForm();

  ASSERT_NE(Open(3), nullptr);
  EXPECT_EQ(tag->m_text->text(), "Kill 4 enemies");
  EXPECT_FALSE(tag->isLeft);
  EXPECT_EQ(IconX(), iconCentre);
  stage.main->PopForm();

  PlayerData::Instance().my_GameData.NowLevel = 60;
  // Guards the premise against the shipped table: if level 60 ever gains a target, the test stops
  // here instead of blaming the banner.
  bool any = false;
  for (std::size_t i = 0; i < Struct_Target::Count(); ++i) any = any || Struct_Target::Row(i)->level == 60u;
  ASSERT_FALSE(any) << "level 60 was meant to have no targets";
  ASSERT_NE(Open(60), nullptr);
  EXPECT_FALSE(tag->iconBg->gameObject()->activeInHierarchy());
  EXPECT_FALSE(tag->textBg->gameObject()->activeInHierarchy());
}

// Calls Init directly with a handmade row while the banner is tucked away, so new text, new icon
// and the return to the middle are checked without reopening the screen.
TEST_F(TaskTagTest, InitShowsTheRowAndCallsATuckedTagBack) {
  ASSERT_NE(Open(1), nullptr);
  const float textCentre = TextX();
  engine.RunSeconds(6.5);
  ASSERT_TRUE(tag->isLeft);
  Struct_Target row;
  row.taskcontent = "Make _ head shots";
  row.needCount = 2;
  row.icon = "Target_HeadShot";
  tag->Init(row);
  EXPECT_EQ(tag->m_text->text(), "Make 2 head shots");
  EXPECT_EQ(tag->icon->sprite, ResourceMgr::Instance()->GetSprite("Target_HeadShot"));
  engine.RunSeconds(1.1);
  EXPECT_NEAR(TextX(), textCentre, 0.01f);
  EXPECT_FALSE(tag->isLeft);
  // The wait must start over: only 1.1 s have run since Init, whereas a counter kept from the
  // first slide-off would already be near five.
  EXPECT_LT(tag->_toLeftTime, 1.2f);
}

}  // namespace
}  // namespace qb
