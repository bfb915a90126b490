#include "ScreenTestSupport.h"
#include "ScreenTaps.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// The tap helper every screen test leans on: a tap lands on the button's
// centre through the event system, and a hidden or switched-off button is
// refused instead of clicked.
class ScreenTapsTest : public test::ScreenFixture {
 protected:
  eng::Button* MakeButton(glm::vec2 at) {
    eng::GameObject* object = eng::GameObject::Create("Press", stage.main->transform());
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->set_anchoredPosition(at);
    rect->set_sizeDelta({160, 64});
    object->AddComponent<eng::Image>()->raycastTarget = true;
    auto* button = object->AddComponent<eng::Button>();
    Keep(button->onClick.AddListener([this] { ++clicks; }));
    return button;
  }
  void Keep(eng::Subscription s) { subs.push_back(std::move(s)); }

  int clicks = 0;
  std::vector<eng::Subscription> subs;
};

TEST_F(ScreenTapsTest, ATapLandsOnTheButtonItNamesAndNowhereElse) {
  eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  test::ScreenInput finger(engine);
  eng::Button* left = MakeButton({-300, 0});
  eng::Button* right = MakeButton({300, 0});
  int rightClicks = 0;
  Keep(right->onClick.AddListener([&] { ++rightClicks; }));
  engine.RunFrame();

  ASSERT_TRUE(test::TapObject(finger.script, *left->gameObject()));
  engine.RunFrames(4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rightClicks, 0);

  right->interactable = false;
  EXPECT_GT(test::ScreenCentreOf(*right->gameObject())->x, test::ScreenCentreOf(*left->gameObject())->x);
  ASSERT_TRUE(test::TapObject(finger.script, *right->gameObject()));
  engine.RunFrames(4);
  EXPECT_EQ(rightClicks, 0) << "a switched-off button takes no click";
}

}  // namespace
}  // namespace qb
