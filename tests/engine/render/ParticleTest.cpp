/*
 * Drives particle systems and a trail through an engine stepped frame by frame, and checks
 * particle counts and play states at chosen moments. MakeBurst gives the particle tests a stopped
 * system with a ten-particle burst; a test adjusts it, calls Play and runs frames. Expected values
 * follow from the number of frames times the fixed step. The time scale is static state, so the
 * test that lowers it has to put it back.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// A one-shot burst: ten particles living 0.5 s, nothing emitted after.
ParticleSystem* MakeBurst(Transform* parent = nullptr) {
  GameObject* go = GameObject::Create("Burst", parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  // Clears whatever the system may have started with, so that the caller's Play begins the burst
  // with the settings below.
  ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  ps->loop = false;
  ps->duration = 0.2f;
  ps->emissionRate = 0;
  ps->burstCount = 10;
  ps->startLifetime = MinMaxFloat(0.5f);
  return ps;
}

class ParticleTest : public ::testing::Test {
 protected:
  Engine engine;  // fixed 1/60 s steps
};

TEST_F(ParticleTest, OneShotStopsPlayingWhenItsParticlesHaveDied) {
  ParticleSystem* ps = MakeBurst();
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // Three steps are 0.05 s, within both the 0.2 s duration and the 0.5 s lifetime.
  engine.RunFrames(3);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ps->isEmitting());
  engine.RunFrames(12);  // past the 0.2 s duration, the particles still alive
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 10);
  engine.RunFrames(20);  // 0.58 s in all
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StoppedSystemKeepsItsParticlesUntilTheyDieOrAreCleared) {
  ParticleSystem* ps = MakeBurst();
  ps->Play();
  engine.RunFrames(2);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, SlowMotionSlowsParticlesUnlessTheyUseRealTime) {
  ParticleSystem* scaled = MakeBurst();
  ParticleSystem* real = MakeBurst();
  real->useUnscaledTime = true;
  scaled->Play();
  real->Play();
  Time::set_timeScale(0.1f);
  engine.RunFrames(40);  // 0.67 s real, 0.067 s scaled
  EXPECT_TRUE(scaled->isPlaying());
  EXPECT_EQ(scaled->particleCount(), 10);
  EXPECT_FALSE(real->isPlaying());
  // The scale is set through a static call, not on this engine, so it is put back for the tests
  // that follow.
  Time::set_timeScale(1.0f);
}

TEST_F(ParticleTest, PlayStopAndSimulateReachChildSystems) {
  ParticleSystem* parent = MakeBurst();
  ParticleSystem* child = MakeBurst(parent->transform());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
  // Simulating leaves both systems paused, and 0.1 s is short of the 0.5 s lifetime, so the child
  // still shows its ten particles.
  parent->Simulate(0.1f);
  EXPECT_TRUE(parent->isPaused());
  EXPECT_TRUE(child->isPaused());
  EXPECT_EQ(child->particleCount(), 10);
  // A full second outlasts the 0.5 s lifetime, so the parent empties while the child, left out of
  // this call, keeps its ten.
  parent->Simulate(1.0f, /*withChildren=*/false);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 10);
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleTest, LoopingSystemKeepsEmittingAtItsRate) {
  ParticleSystem* ps = MakeBurst();
  ps->loop = true;
  ps->burstCount = 0;
  ps->emissionRate = 60;
  ps->startLifetime = MinMaxFloat(10.0f);
  ps->Play();
  engine.RunFrames(60);
  // 60 a second over 60 steps of 1/60 s gives 60. The margin of 2 allows for rounding, and with a
  // 10 s lifetime none has died yet.
  EXPECT_NEAR(ps->particleCount(), 60, 2);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, StopActionDisablesTheObjectWhenFinished) {
  ParticleSystem* ps = MakeBurst();
  ps->stopAction = ParticleStopAction::Disable;
  ps->Play();
  // 40 frames are 0.67 s, past the death of the last particle at about 0.5 s.
  engine.RunFrames(40);
  EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST_F(ParticleTest, TrailRecordsMovementAndClears) {
  GameObject* go = GameObject::Create("Bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 1.0f;
  for (int i = 0; i < 5; ++i) {
    go->transform()->set_position({0, 0, static_cast<float>(i)});
    // One frame per move, so that each of the five positions becomes a point of its own.
    engine.RunFrame();
  }
  EXPECT_EQ(trail->positionCount(), 5);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // Points older than the trail's time drop off.
  engine.RunFrame();
  // 70 frames are 1.17 s, longer than the trail's 1 s, so older points have expired and a resting
  // object is left with a single one.
  engine.RunFrames(70);
  EXPECT_EQ(trail->positionCount(), 1);
}

}  // namespace
}  // namespace eng
