/*
 * Starts tweens on a headless engine, moves the clock with RunSeconds or RunFrame, and compares
 * the target, the tween handle and the recorded callbacks with values worked out by hand. The
 * static Tweens calls work on one shared set of running tweens, so counts and kills see whatever a
 * test has left running. Many cases name Ease::Linear so that the expected value is simply the
 * share of time passed. The TweenPath tests measure paths directly and need no engine.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace eng {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Headless frames of 1/60 s.
  Transform* Make(const std::string& name, glm::vec3 position = glm::vec3(0)) {
    GameObject* go = GameObject::Create(name);
    // Sets the local position, which is what the tests compare with unless they ask for
    // position().
    go->transform()->set_localPosition(position);
    return go->transform();
  }
  // googletest builds a new fixture for each test, so each TEST_F starts with its own engine.
  Engine engine;
};

TEST_F(TweenTest, NoEaseNamedMeansOutQuad) {
  Transform* t = Make("a");
  DOLocalMoveX(t, 10.0f, 1.0f);
  engine.RunSeconds(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5 of 10. Linear would give 5 and InQuad
  // 2.5.
  EXPECT_NEAR(t->localPosition().x, 7.5f, 1e-3f);
  engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
  // The tween must leave the active set in the frame that reaches its end, not one later.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

struct LoopCase {
  LoopType type;
  // Number of passes; -1 loops without end.
  int loops;
  // Seconds to run before looking. A pass lasts 1 s, so the whole part is also the number of
  // passes finished.
  double at;
  float expected;
};

// Yoyo at 1.25 s is a quarter into the way back, 10 - 2.5 = 7.5. Incremental at 2.5 s has two full
// passes behind it, 20 + 5 = 25, and stays at 30 once its three passes are over. The endless yoyo
// at 10.25 s has done ten passes, an even number, so it is going forward again and reads 2.5.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 1.25, 2.5f},     {LoopType::Restart, 3, 3.0, 10.0f},
      {LoopType::Yoyo, 2, 1.25, 7.5f},        {LoopType::Yoyo, 2, 2.0, 0.0f},
      {LoopType::Yoyo, 3, 3.0, 10.0f},        {LoopType::Incremental, 3, 2.5, 25.0f},
      {LoopType::Incremental, 3, 3.5, 30.0f}, {LoopType::Yoyo, -1, 10.25, 2.5f},
      {LoopType::Restart, -1, 7.5, 5.0f},
  };
  for (const auto& c : cases) {
    Transform* t = Make("looper");
    int steps = 0;
    Tween tween = DOLocalMoveX(t, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; });
    engine.RunSeconds(c.at);
    EXPECT_NEAR(t->localPosition().x, c.expected, 1e-3f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
    if (c.loops > 0 && c.at >= c.loops) {
      EXPECT_FALSE(tween) << "a finite loop ends";
      // The last pass counts as a step too, so a finished tween reports as many steps as loops.
      EXPECT_EQ(steps, c.loops);
    } else {
      EXPECT_TRUE(tween);
      // The cast drops the unfinished pass: 7.5 s gives 7 steps.
      EXPECT_EQ(steps, static_cast<int>(c.at));
    }
    // Endless rows are still running here, and their callbacks refer to this pass's steps, which
    // is about to go out of scope.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, RealTimeTweenIgnoresTheTimeScale) {
  float scaled = 0, real = 0;
  DOValue(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time; the one above keeps the default.
  DOValue(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
  Time::set_timeScale(0.1f);
  engine.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(real, 1.0f);
  EXPECT_NEAR(scaled, 0.1f, 1e-3f);
  Time::set_timeScale(1.0f);
  engine.RunSeconds(0.5);
  // One second at scale 0.1 gave 0.1, and half a second at full scale adds 0.5.
  EXPECT_NEAR(scaled, 0.6f, 1e-3f);
}

TEST_F(TweenTest, DelayedTweenReadsStartValueWhenItStarts) {
  Transform* t = Make("a");
  DOLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
  // The delay makes this tween overlap the second half of the first one, and both write x. Being
  // created later, it writes last in a frame, so its value is the one read below.
  DOLocalMoveX(t, 20.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  engine.RunSeconds(0.75);
  // Started at 0.5 s from 5 (where the first tween had it), halfway to 20.
  EXPECT_NEAR(t->localPosition().x, 12.5f, 1e-2f);
  engine.RunSeconds(0.25);
  // Both tweens end at 1 s, the first at 10 and this one at 20, and the later write stands.
  EXPECT_FLOAT_EQ(t->localPosition().x, 20.0f);
}

TEST_F(TweenTest, TweensOnOnePropertyUpdateInCreationOrder) {
  // Both signs are tried so that a rule such as "the larger value wins" could not pass.
  for (float later : {-10.0f, 10.0f}) {
    Transform* t = Make("a");
    DOLocalMoveX(t, -later, 1.0f).SetEase(Ease::Linear);
    DOLocalMoveX(t, later, 1.0f).SetEase(Ease::Linear);
    engine.RunSeconds(0.5);
    // Both start on the first frame; the later one reads what the earlier one just wrote.
    const float start = -later / 60.0f;
    // For later = 10 the start is -1/6, so halfway is about 4.917. A start read before the earlier
    // tween wrote would give 5, outside the tolerance.
    EXPECT_NEAR(t->localPosition().x, start + (later - start) / 2, 1e-3f);
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(t->localPosition().x, later) << "the later tween wins";
  }
}

TEST_F(TweenTest, AdditiveMovesAddUp) {
  Transform* t = Make("cam", {1, 1, 1});
  DOBlendableLocalMoveBy(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  DOBlendableLocalMoveBy(t, {0, 2, 0}, 0.5f).SetEase(Ease::Linear);
  engine.RunSeconds(0.25);
  // Another kick lands on top of the two still moving.
  DOBlendableLocalMoveBy(t, {1, 0, 0}, 0.5f).SetEase(Ease::InQuad);
  engine.RunSeconds(0.25);
  // After 0.5 s the first move has added half of its 1, and the kick, halfway through InQuad, a
  // quarter of its 1.
  EXPECT_NEAR(t->localPosition().x, 1.0f + 0.5f + 0.25f, 1e-3f);
  // The y move lasts 0.5 s and has just added its full 2 to the starting 1.
  EXPECT_NEAR(t->localPosition().y, 3.0f, 1e-3f);
  engine.RunSeconds(1.0);
  // The finished offsets stay: 1 + 1 + 1 on x. Tweens that wrote absolute positions would
  // overwrite one another instead.
  EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
  EXPECT_NEAR(t->localPosition().y, 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(t->localPosition().z, 1.0f);
}

TEST_F(TweenTest, RelativeMoveEndsAtStartPlusOffset) {
  Transform* t = Make("label", {1, 1, 1});
  DOLocalMove(t, {0, 5, 0}, 0.5f).SetRelative().SetDelay(0.5f);
  t->set_localPosition({2, 2, 2});  // moved before the tween starts
  engine.RunSeconds(1.0);
  // The offset is added to the position found when the delay ends. A start read at creation would
  // end at (1, 6, 1).
  EXPECT_EQ(t->localPosition(), glm::vec3(2, 7, 2));
}

TEST_F(TweenTest, KillByIdAndByTargetWithAndWithoutCompletion) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Transform* c = Make("c");
  std::vector<std::string> calls;
  // Builds a callback that appends its label to calls. The label is copied, since the argument is
  // gone when the callback runs, but calls is held by reference and must outlive the tweens.
  auto record = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  DOLocalMoveX(a, 10, 1).SetEase(Ease::Linear).SetId("move").OnComplete(record("a.complete")).OnKill(record("a.kill"));
  DOLocalMoveX(b, 10, 1).SetEase(Ease::Linear).SetId("move").OnComplete(record("b.complete"));
  DOLocalMoveX(c, 10, 5).SetEase(Ease::Linear).OnComplete(record("c.complete")).OnKill(record("c.kill"));
  Tween cScale = DOScale(c, 3.0f, 1.0f);
  engine.RunSeconds(0.5);

  // Pause, Play and Kill return how many tweens they reached; the tweens on c carry no id and are
  // not counted.
  EXPECT_EQ(Tweens::Pause("move"), 2);
  engine.RunSeconds(0.25);
  EXPECT_NEAR(a->localPosition().x, 5.0f, 1e-3f) << "paused";
  EXPECT_EQ(Tweens::Play("move"), 2);
  engine.RunSeconds(0.25);
  // The paused quarter second does not count: 0.5 s of play before it and 0.25 s after give 7.5.
  EXPECT_NEAR(a->localPosition().x, 7.5f, 1e-3f);

  EXPECT_EQ(Tweens::Kill("move"), 2);
  // Without completion a kill calls OnKill but not OnComplete, so b, which has just OnComplete,
  // adds nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.kill"}));
  engine.RunSeconds(1.0);
  EXPECT_NEAR(a->localPosition().x, 7.5f, 1e-3f) << "killed tweens stay where they were";

  Transform* d = Make("d");
  DOLocalMoveX(d, 10, 1).OnComplete(record("d.complete")).OnKill(record("d.kill"));
  DOLocalMoveY(d, 4, 1);
  calls.clear();
  // No frame has run since these two were started. Completing must still put x and y at their ends
  // and call OnComplete before OnKill.
  EXPECT_EQ(Tweens::Kill(d, true), 2);
  EXPECT_EQ(d->localPosition(), glm::vec3(10, 4, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"d.complete", "d.kill"}));

  // A scene object stands for its transform's tweens; nothing else is touched.
  Transform* e = Make("e");
  Tween other = DOLocalMoveX(e, 1, 1);
  DOLocalMoveX(d, 1, 1);
  // The two earlier tweens on d are gone, so the count is just the one started above.
  EXPECT_EQ(Tweens::Kill(d->gameObject()), 1);
  EXPECT_TRUE(other);
  Tweens::KillAll();
  EXPECT_FALSE(other);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsWithoutCallingBack) {
  Transform* t = Make("enemy");
  bool called = false;
  Tween tween = DOLocalMoveX(t, 10, 1).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
  engine.RunSeconds(0.25);
  Destroy(t->gameObject());
  // The handle reads false right after Destroy, before another frame runs.
  EXPECT_FALSE(tween);
  engine.RunSeconds(1.0);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // Asking for completion must find nothing left, or the callbacks would run on a target that is
  // gone.
  EXPECT_EQ(Tweens::KillAll(true), 0);
}

TEST_F(TweenTest, CompletingAlsoKillsAndTheHandleReadsFalse) {
  std::vector<std::string> calls;
  // With a null setter the tween changes no value and serves for its timing and callbacks.
  Tween done = DOValue(0, 1, 0.5f, nullptr)
                   .OnStart([&] { calls.push_back("start"); })
                   .OnComplete([&] { calls.push_back("complete"); })
                   .OnKill([&] { calls.push_back("kill"); });
  DODelayedCall(0.25f, [&] { calls.push_back("delayed"); });
  EXPECT_TRUE(done);
  engine.RunSeconds(1.0);
  EXPECT_FALSE(done);
  // The delayed call fires at 0.25 s, between the start and the end at 0.5 s, and the kill
  // callback follows completion.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "delayed", "complete", "kill"}));
}

TEST_F(TweenTest, PathTweenPassesItsPoints) {
  Transform* t = Make("walker");
  // The walker's own position is the start of the path and is not listed. The length is 10 + 10 =
  // 20 in 2 s, so it is at the corner after 1 s and 5 units beyond it after 1.5 s.
  DOPath(t, {{10, 0, 0}, {10, 10, 0}}, 2.0f).SetEase(Ease::Linear);
  engine.RunSeconds(1.0);
  EXPECT_NEAR(glm::distance(t->position(), glm::vec3(10, 0, 0)), 0.0f, 1e-3f);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(glm::distance(t->position(), glm::vec3(10, 5, 0)), 0.0f, 1e-3f);
  engine.RunSeconds(0.5);
  EXPECT_EQ(t->position(), glm::vec3(10, 10, 0));

  Transform* grenade = Make("grenade", {0, 1, 0});
  const std::vector<glm::vec3> points = {{2, 4, 3}, {5, 5, 6}, {8, 0, 9}};
  DOPath(grenade, points, 1.0f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
  // Starts far above any distance on this path, so the first frame replaces it.
  std::vector<float> nearest(points.size(), 1e9f);
  float longestStep = 0;
  glm::vec3 last = grenade->position();
  for (int frame = 0; frame < 60; ++frame) {
    engine.RunFrame();
    for (std::size_t i = 0; i < points.size(); ++i)
      nearest[i] = std::min(nearest[i], glm::distance(grenade->position(), points[i]));
    longestStep = std::max(longestStep, glm::distance(grenade->position(), last));
    last = grenade->position();
  }
  // Frames rarely land exactly on a point, so the nearest approach over the flight is compared
  // with a limit wider than one average step.
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(nearest[i], 0.35f) << "point " << i;
  EXPECT_EQ(grenade->position(), points.back());
  // The straight legs add up to about 15.6 units, or 0.26 a frame. Moving evenly by curve
  // parameter instead of by length would lengthen the steps on long legs.
  EXPECT_LT(longestStep, 0.5f) << "a curve walked at an even pace";
}

TEST(TweenPath, ReachesEachPointAtItsShareOfTheLength) {
  TweenPath curve({{0, 0, 0}, {3, 4, 0}, {3, 4, 10}, {0, 0, 0}}, PathType::CatmullRom, 16);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(glm::distance(curve.At(curve.PercentageAt(i)), curve.points()[i]), 0.0f, 1e-3f) << i;
  TweenPath line({{0, 0, 0}, {3, 4, 0}, {3, 4, 10}}, PathType::Linear);
  // The legs measure 5 and 10. Point 1 is therefore at 5/15, and half the length, 7.5, lies 2.5
  // past that corner.
  EXPECT_FLOAT_EQ(line.length(), 15.0f);
  EXPECT_NEAR(line.PercentageAt(1), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(glm::distance(line.At(0.5f), glm::vec3(3, 4, 2.5f)), 0.0f, 1e-5f);
}

// Paths longer than the path keeps inside itself are measured the same way.
TEST(TweenPath, ALongPathPastItsInlineRoomStillReachesEveryPoint) {
  std::vector<glm::vec3> zigzag;
  // Gives (0,0,0), (1,1,0), (2,0,0) and so on, with legs of equal length.
  for (int i = 0; i < 12; ++i) zigzag.push_back({static_cast<float>(i), static_cast<float>(i % 2), 0.0f});
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    TweenPath path(zigzag, type, 20);
    // ASSERT rather than EXPECT, because the loop below asks the path for points by index.
    ASSERT_EQ(path.points().size(), zigzag.size());
    for (int i = 0; i < 12; ++i)
      EXPECT_NEAR(glm::distance(path.At(path.PercentageAt(i)), zigzag[i]), 0.0f, 1e-3f) << i;
    EXPECT_EQ(path.At(1.0f), zigzag.back());
  }
}

TEST_F(TweenTest, ShakeEndsWhereItBegan) {
  // A fixed seed repeats the same random numbers from run to run.
  Random::InitState(7);
  Transform* heart = Make("heart", {3, 4, 5});
  DOShakePosition(heart, 0.5f, {10, 10, 10}, 30, 60, true, true).SetUpdate(true);
  Transform* camera = Make("camera");
  camera->set_localRotation(Transform::Euler({10, 20, 0}));
  const glm::quat rest = camera->localRotation();
  DOShakeRotation(camera, 0.3f, 2.0f, 20, 50);
  float furthest = 0;
  bool offGrid = false;
  // 40 frames are about 0.67 s, past the end of both shakes.
  for (int frame = 0; frame < 40; ++frame) {
    engine.RunFrame();
    const glm::vec3 p = heart->localPosition();
    furthest = std::max(furthest, glm::distance(p, glm::vec3(3, 4, 5)));
    // Checked in each frame, since a fraction could show up briefly and be gone at the end. The
    // heart rests on whole numbers, so whole offsets keep it there.
    offGrid |= p != glm::round(p);
  }
  EXPECT_GT(furthest, 3.0f) << "it shook";
  EXPECT_FALSE(offGrid) << "snapping keeps whole numbers";
  EXPECT_EQ(heart->localPosition(), glm::vec3(3, 4, 5));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(glm::abs(glm::dot(camera->localRotation(), rest)), 1.0f, 1e-6f);

  const auto offsets = detail::ShakeOffsets(0.5f, glm::vec3(10), 30, 60, true);
  // 30 kicks a second for 0.5 s make 15.
  ASSERT_EQ(offsets.size(), 15u);
  // The zero offset at the end is what brings the target back to its resting place.
  EXPECT_EQ(offsets.back(), glm::vec3(0));
  for (std::size_t i = 1; i < offsets.size(); ++i)
    EXPECT_LE(glm::length(offsets[i]), glm::length(offsets[i - 1]) + 1e-4f) << "fades out";
  // Each kick turns back by at most the randomness (60 degrees off straight back).
  for (std::size_t i = 1; i + 1 < offsets.size(); ++i) {
    // A cosine of 1 means straight back along the previous kick, and 60 degrees off gives 0.5. The
    // loop stops before the last offset because a zero vector cannot be normalized.
    const float cosine = glm::dot(glm::normalize(offsets[i]), -glm::normalize(offsets[i - 1]));
    EXPECT_GE(cosine, std::cos(glm::radians(60.0f)) - 1e-4f);
  }
}

TEST_F(TweenTest, RotationsToRelativeAndLookAt) {
  Transform* enemy = Make("enemy");
  DOLocalRotate(enemy, {0, 0, 30}, 0.5f, RotateMode::LocalAxisAdd).SetUpdate(true);
  // Runs on the same rotation as the tween above and ends halfway through it. If either wrote an
  // absolute rotation, the other's part would be lost.
  DOLocalRotate(enemy, {0, 0, 15}, 0.25f, RotateMode::LocalAxisAdd);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(Transform::ToEuler(enemy->localRotation()).z, 45.0f, 1e-2f) << "added rotations add up";

  Transform* target = Make("target");
  DOLocalRotate(target, {90, 0, 0}, 0.5f);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(glm::abs(glm::dot(target->localRotation(), Transform::Euler({90, 0, 0}))), 1.0f, 1e-5f);

  Transform* spinner = Make("spinner");
  // 360 degrees is the same orientation as the start, so a tween taking the shortest way would not
  // move. Halfway must be 180 degrees, which turns forward from +z to -z.
  DOLocalRotate(spinner, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(spinner->forward().z, -1.0f, 1e-4f) << "half of a full turn";

  Transform* body = Make("body", {0, 0, 0});
  DOLookAt(body, {10, 5, 0}, 0.3f, AxisConstraint::Y);
  engine.RunSeconds(0.3);
  // The point is 5 units higher than the body, but turning about y alone ignores the height, so
  // forward stays level.
  EXPECT_NEAR(glm::distance(body->forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, SequencePlaysItsTimeline) {
  Transform* t = Make("upgrade");
  std::vector<std::string> calls;
  Sequence pulse = Sequence::Create();
  // Grow and move share 0 to 0.3 s, the interval lasts until 0.5 s, where "between" fires, and the
  // shrink fills 0.5 to 0.8 s. InsertCallback takes an absolute time, so "early" fires at 0.1 s
  // although it is added last.
  pulse.Append(DOScale(t, 1.2f, 0.3f).SetEase(Ease::Linear))
      .Join(DOLocalMoveX(t, 3.0f, 0.3f).SetEase(Ease::Linear))
      .AppendInterval(0.2f)
      .AppendCallback([&] { calls.push_back("between"); })
      .Append(DOScale(t, 1.0f, 0.3f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("shrunk"); }))
      .InsertCallback(0.1f, [&] { calls.push_back("early"); });
  pulse.OnComplete([&] { calls.push_back("done"); });
  EXPECT_EQ(Tweens::ActiveCount(), 1) << "nested tweens belong to the sequence";
  EXPECT_FLOAT_EQ(pulse.Duration(), 0.8f);

  engine.RunSeconds(0.15);
  // Halfway through the first 0.3 s, the scale has gained 0.1 of its 0.2.
  EXPECT_NEAR(t->localScale().x, 1.1f, 1e-3f);
  EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-3f);
  EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
  // Brings the clock to 0.45 s, inside the interval and just before "between" is due.
  engine.RunSeconds(0.3);
  EXPECT_NEAR(t->localScale().x, 1.2f, 1e-4f) << "holds during the interval";
  EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
  engine.RunSeconds(0.2);
  // At 0.65 s the shrink is half done, so 1.1. It was created while the scale was still 1, its own
  // end value; a start taken then would leave it nothing to do.
  EXPECT_NEAR(t->localScale().x, 1.2f - 0.2f * (0.15f / 0.3f), 1e-3f) << "the shrink starts from 1.2";
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "between"}));
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
  // The nested tween's OnComplete comes before that of the sequence.
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "between", "shrunk", "done"}));
  EXPECT_FALSE(pulse);
}

TEST_F(TweenTest, LoopingSequenceReplaysFromItsStart) {
  Transform* t = Make("bob");
  int beats = 0;
  Sequence s = Sequence::Create();
  // The callback sits at the very end of a pass, at 0.5 s, so it has to fire before the sequence
  // goes back to its start.
  s.Append(DOLocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++beats; });
  s.SetLoops(3);
  engine.RunSeconds(0.75);
  // Halfway through the second pass. Had the move read its start again from where it ended, it
  // would go from 1 to 1 and y would stay at 1.
  EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-3f);
  EXPECT_EQ(beats, 1);
  engine.RunSeconds(1.0);
  EXPECT_EQ(beats, 3);
  // After 1.75 s the three passes of 0.5 s are over, and y rests at the end of the last one.
  EXPECT_FLOAT_EQ(t->localPosition().y, 1.0f);
}

// A stand-in for a widget: the general tween drives any property through functions.
class Tinted : public Component {
 public:
  Color color = Color::White();
  float alpha = 1;
};

TEST_F(TweenTest, GeneralTweenDrivesAComponentPropertyBoundToIt) {
  GameObject* go = GameObject::Create("icon");
  auto* icon = go->AddComponent<Tinted>();
  // The first argument ties the tween to the component, which lets it be found by Kill and ended
  // by Destroy. The getter and setter do the reading and writing.
  DOTo<glm::vec4>(
      icon, [icon] { return icon->color.vec(); },
      [icon](const glm::vec4& c) { icon->color = Color(c.r, c.g, c.b, c.a); }, Color::Red().vec(), 1.0f)
      .SetEase(Ease::Linear);
  bool faded = false;
  DOTo<float>(icon, [icon] { return icon->alpha; }, [icon](const float& a) { icon->alpha = a; }, 0.0f, 2.0f)
      .SetEase(Ease::Linear)
      .OnComplete([&] { faded = true; });
  engine.RunSeconds(0.5);
  // From white to red, green falls from 1 to 0 and is halfway after 0.5 s; alpha has a 2 s tween
  // and has lost a quarter.
  EXPECT_NEAR(icon->color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(icon->alpha, 0.75f, 1e-3f);
  engine.RunSeconds(0.5);
  EXPECT_EQ(icon->color, Color::Red());
  // The color tween finished at 1 s, so just the fade is left to kill.
  EXPECT_EQ(Tweens::Kill(go), 1) << "found through the object the component is on";
  EXPECT_FALSE(faded);

  DOTo<float>(icon, [icon] { return icon->alpha; }, [icon](const float& a) { icon->alpha = a; }, 1.0f, 1.0f)
      .OnComplete([&] { faded = true; });
  engine.RunSeconds(0.25);
  // Removes the component and leaves its object. The getter and setter hold a bare pointer to it,
  // so they must not be called from here on.
  Destroy(icon);
  engine.RunSeconds(1.0);
  EXPECT_FALSE(faded) << "a destroyed component's tween ends without calling back";
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  Transform* t = Make("a");
  // Declared ahead of the tween whose callback assigns to it by reference.
  Tween second;
  Tween first = DOLocalMoveX(t, 1.0f, 0.1f).OnComplete([&] {
    // Runs while the tweens are being updated: it kills the y move, which is still going, and a
    // new tween is then started on the same target.
    Tweens::Kill(t);
    second = DOLocalMoveX(t, 5.0f, 0.1f).SetEase(Ease::Linear);
  });
  DOLocalMoveY(t, 1.0f, 1.0f);
  engine.RunSeconds(0.1);
  EXPECT_TRUE(second);
  EXPECT_EQ(Tweens::ActiveCount(), 1) << "the y move was killed from the callback";
  // Twice the length of the second move, so it finishes whether its first update comes in the
  // callback's frame or the next.
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);
}

}  // namespace
}  // namespace eng
