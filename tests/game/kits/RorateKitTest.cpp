#include "UiKitStage.h"

#include "game/kits/RorateKit.h"

#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace qb::Palvo {
namespace {

using Direction = RorateKit::DirectionType;

class RorateKitTest : public test::UiKitStage {
 protected:
  RorateKit* MakeModel() {
    eng::GameObject* model = eng::GameObject::Create("Model");
    // Tilted, so turning about the model's own up differs from the world's.
    model->transform()->set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    return model->AddComponent<RorateKit>();
  }

  // The rotation `kit` turned its model by since `before`, in the model's own frame.
  static glm::quat TurnedBy(const RorateKit& kit, const glm::quat& before) {
    return glm::inverse(before) * kit.transform()->rotation();
  }

  static void ExpectTurn(const glm::quat& turn, const glm::vec3& localAxis, float degrees, const std::string& what) {
    const glm::quat want = glm::angleAxis(glm::radians(degrees), localAxis);
    EXPECT_NEAR(std::abs(glm::dot(turn, want)), 1.0f, 1e-5) << what;
  }
};

TEST_F(RorateKitTest, ADefaultKitSpinsOneDegreeAFrameAboutItsOwnUp) {
  RorateKit* kit = MakeModel();
  const glm::quat before = kit->transform()->rotation();
  engine.RunFrames(30);
  ExpectTurn(TurnedBy(*kit, before), {0, 1, 0}, 30, "30 frames of the default spin");
}

TEST_F(RorateKitTest, AutoSpinsAboutItsAxisAndTheSecondOneWhenAsked) {
  struct Case {
    const char* name;
    Direction type;
    bool more;
    Direction type2;
    float speed;
    glm::vec3 localAxis;  // the single axis of the whole turn, degrees = speed per frame
    float perFrame;
  };
  const Case cases[] = {
      {"down", Direction::Down, false, Direction::Up, 2, {0, 1, 0}, -2},
      {"forward", Direction::Forward, false, Direction::Up, 3, {0, 0, 1}, 3},
      {"right twice", Direction::Right, true, Direction::Right, 1.5f, {1, 0, 0}, 3},
      {"left then right", Direction::Left, true, Direction::Right, 4, {1, 0, 0}, 0},
      // A direction outside the list turns nothing; the second axis still does.
      {"outside the list", static_cast<Direction>(9), true, Direction::Back, 2, {0, 0, 1}, -2},
  };
  for (const Case& c : cases) {
    RorateKit* kit = MakeModel();
    kit->Init(RorateKit::RorateType::Auto, c.speed, c.type, c.more, c.type2);
    const glm::quat before = kit->transform()->rotation();
    engine.RunFrames(10);
    ExpectTurn(TurnedBy(*kit, before), c.localAxis, c.perFrame * 10, c.name);
    eng::Destroy(kit->gameObject());
  }
}

TEST_F(RorateKitTest, FingerTurnsFollowTheSwipeOnlyWhileTheFingerIsDown) {
  RorateKit* kit = MakeModel();
  kit->Init(RorateKit::RorateType::FingerLR, 5, Direction::Up, false, Direction::Up);
  engine.RunFrames(5);
  glm::quat before = kit->transform()->rotation();
  ExpectTurn(TurnedBy(*kit, before), {0, 1, 0}, 0, "no finger, no turn");

  // Four frames of moving left, then four of moving right, then still
  // (frame() is the next frame the finger feeds).
  auto& script = finger.script;
  const int f = script.frame();
  script.TouchDown(f, 0, {640, 360});
  for (int k = 1; k <= 4; ++k) script.TouchMove(f + k, 0, {640.0f - 20 * k, 360});
  for (int k = 1; k <= 4; ++k) script.TouchMove(f + 4 + k, 0, {560.0f + 20 * k, 360});
  engine.RunFrames(5);
  ExpectTurn(TurnedBy(*kit, before), {0, 1, 0}, 20, "a swipe left turns about up");
  before = kit->transform()->rotation();
  engine.RunFrames(4);
  ExpectTurn(TurnedBy(*kit, before), {0, 1, 0}, -20, "a swipe right turns about down");
  before = kit->transform()->rotation();
  engine.RunFrames(3);
  ExpectTurn(TurnedBy(*kit, before), {0, 1, 0}, 0, "a finger held still turns nothing");

  script.TouchUp(script.frame() + 1, 0, {640, 360});
  engine.RunFrames(3);
  before = kit->transform()->rotation();
  script.MouseMoveBy(script.frame() + 1, {-30, 0});
  engine.RunFrames(2);
  ExpectTurn(TurnedBy(*kit, before), {0, 1, 0}, 0, "moving without a finger down turns nothing");
}

}  // namespace
}  // namespace qb::Palvo
