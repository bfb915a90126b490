#include "engine/tween/TweenStorage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweens.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
namespace {

class TweenStorageTest : public ::testing::Test {
 protected:
  Transform* Make(const std::string& name) { return GameObject::Create(name)->transform(); }
  Engine engine;
};

// What a fight starts on its enemies, its gun and its screen, over and over.
void StartFightTweens(Transform* body, Transform* arm, Transform* camera, float* hud, int* calls) {
  DOMove(body, body->position() + glm::vec3(0, 2, 0), 0.2f).SetEase(Ease::Linear).OnComplete([calls] { ++*calls; });
  DOLookAt(body, {5, 0, 5}, 0.05f, AxisConstraint::Y);
  DORotate(body, {0, 0, 30}, 0.2f, RotateMode::LocalAxisAdd).SetUpdate(true);
  DOLocalMoveX(arm, 3.0f, 0.1f);
  DOBlendableLocalMoveBy(arm, {0, -1, 0}, 0.1f);
  DOScaleY(arm, 2.0f, 0.1f);
  DOShakePosition(camera, 0.2f, 0.5f, 20, 50);
  DOValue(0, 1, 0.1f, [hud](float v) { *hud = v; });
  DODelayedCall(0.1f, [calls] { ++*calls; });
  DOLocalMove(arm, {0, 0, 0}, 0.2f).SetId("recoil");
}

TEST_F(TweenStorageTest, TweensStartedAgainAndAgainAllocateNothingAfterTheFirstRound) {
  Transform* body = Make("body");
  Transform* arm = Make("arm");
  Transform* camera = Make("camera");
  float hud = 0;
  int calls = 0;
  const std::string recoil = "recoil";
  // The first rounds make the blocks and the manager's lists.
  for (int round = 0; round < 2; ++round) {
    StartFightTweens(body, arm, camera, &hud, &calls);
    engine.RunSeconds(0.5);
  }
  StartFightTweens(body, arm, camera, &hud, &calls);
  Tweens::Kill(body);
  Tweens::Kill(recoil);
  engine.RunSeconds(0.5);
  ASSERT_EQ(Tweens::ActiveCount(), 0);
  calls = 0;
  const std::size_t made = detail::TweenStorage::BlocksMade();
  const auto before = HeapCount::Allocations();
  for (int round = 0; round < 5; ++round) {
    StartFightTweens(body, arm, camera, &hud, &calls);
    engine.RunFrame();
    // Killing by target and by id, as a duck cut short or a new shot does.
    Tweens::Kill(body);
    Tweens::Kill(recoil);
    engine.RunSeconds(0.5);
  }
  EXPECT_EQ(HeapCount::Allocations() - before, 0u);
  EXPECT_EQ(detail::TweenStorage::BlocksMade(), made) << "every core reused a block";
  EXPECT_FLOAT_EQ(hud, 1.0f);
  EXPECT_EQ(calls, 5) << "only the delayed calls: the moves were killed";
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The first busy moment of a fight (every enemy of a stop turning, the
// crosshair's arms closing, labels rising) comes before any core of that size
// was ever given back: the blocks made with the tween manager cover it.
TEST_F(TweenStorageTest, AFirstBurstOfManyTweensAtOnceAllocatesNothing) {
  std::vector<Transform*> arms;
  for (int i = 0; i < 40; ++i) arms.push_back(Make("arm" + std::to_string(i)));
  // The level's set-up: the tween manager is made and each arm has moved once.
  for (Transform* arm : arms) DOLocalMoveX(arm, 1.0f, 0.05f);
  engine.RunSeconds(0.2);
  const auto before = HeapCount::Allocations();
  for (std::size_t i = 0; i < arms.size(); ++i) {
    DOLocalMove(arms[i], {1, 2, 3}, 0.2f);
    DOLocalMoveY(arms[i], 4.0f, 0.2f);
    DOBlendableLocalMoveBy(arms[i], {0, -1, 0}, 0.1f);
    // A few grenades' arcs in the air at once.
    if (i % 5 == 0) DOPath(arms[i], {{1, 5, 0}, {2, 0, 3}}, 0.2f, PathType::CatmullRom, 10);
  }
  EXPECT_EQ(HeapCount::Allocations() - before, 0u);
  EXPECT_EQ(Tweens::ActiveCount(), 128);
  engine.RunSeconds(0.5);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenStorageTest, AHandleOutlivingItsTweenStillReadsItAsDone) {
  Transform* t = Make("t");
  Tween done = DOLocalMoveX(t, 1.0f, 0.1f);
  engine.RunSeconds(0.3);
  // The block stays with the handle until the handle goes; a new tween
  // must not take it over and bring the old handle back to life.
  for (int i = 0; i < 20; ++i) DOLocalMoveY(t, 1.0f, 1.0f);
  EXPECT_FALSE(done.IsActive());
  EXPECT_EQ(done.core(), nullptr);
  EXPECT_EQ(Tweens::ActiveCount(), 20);
}

TEST_F(TweenStorageTest, AKillInsideAKillByIdReachesEveryTween) {
  Transform* t = Make("t");
  int killed = 0;
  // Each kill callback kills the other id's tweens: a nested walk.
  for (int i = 0; i < 4; ++i) {
    DOLocalMoveX(t, 1.0f, 1.0f).SetId("a").OnKill([&] {
      ++killed;
      Tweens::Kill(std::string("b"));
    });
    DOLocalMoveY(t, 1.0f, 1.0f).SetId("b").OnKill([&] { ++killed; });
  }
  EXPECT_EQ(Tweens::Kill(std::string("a")), 4);
  EXPECT_EQ(killed, 8);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

struct ShakeCase {
  float duration;
  int vibrato;
};

TEST_F(TweenStorageTest, ShakesOfFewAndOfManyKicksMoveAndEndWhereTheyBegan) {
  // 10 kicks sit in the core; 150 are kept apart.
  for (const ShakeCase c : {ShakeCase{1.0f, 10}, ShakeCase{1.5f, 100}}) {
    Transform* t = Make("shaken");
    t->set_localPosition({1, 2, 3});
    DOShakePosition(t, c.duration, 0.5f, c.vibrato, 90, false, false);
    float furthest = 0;
    for (int frame = 0; frame * (1.0f / 60) < c.duration + 0.1f; ++frame) {
      engine.RunFrame();
      furthest = std::max(furthest, glm::distance(t->localPosition(), glm::vec3(1, 2, 3)));
    }
    EXPECT_GT(furthest, 0.2f) << c.vibrato;
    EXPECT_LE(furthest, 0.5f + 1e-4f) << c.vibrato;
    EXPECT_LT(glm::distance(t->localPosition(), glm::vec3(1, 2, 3)), 1e-5f) << c.vibrato;
  }
}

TEST_F(TweenStorageTest, ValueTweensReachTheirEndRelativeAndLooping) {
  float plain = 0, relative = 0, looped = 0;
  DOValue(2, 4, 0.5f, [&](float v) { plain = v; });
  DOValue(2, 3, 0.5f, [&](float v) { relative = v; }).SetRelative(true);
  DOValue(0, 1, 0.25f, [&](float v) { looped = v; }).SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear);
  engine.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(plain, 4.0f);
  EXPECT_FLOAT_EQ(relative, 5.0f);
  EXPECT_FLOAT_EQ(looped, 3.0f);
}

}  // namespace
}  // namespace eng
