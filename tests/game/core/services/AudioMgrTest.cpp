/*
 * Exercises the audio manager's three sources, for music, one-shot effects and a single looped
 * effect, and checks what they hold and play after each call. The fixture first runs the loading
 * coroutine to its end, because the tests ask for clips by the names it loads. Where playback has
 * to advance, a test steps the engine's frames itself and then reads the source or the number of
 * voices.
 */
#include "game/core/services/AudioMgr.h"

#include "tests/game/core/CoreTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace qb {
namespace {

class AudioMgrTest : public test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    audio = eng::GameObject::Create("Boot")->AddComponent<AudioMgr>();
    // A fatal failure here keeps the test body from running without its clips.
    ASSERT_TRUE(RunUntilDone(audio->StartCoroutine(audio->LoadAllSounds())));
  }
  AudioMgr* audio = nullptr;
};

TEST_F(AudioMgrTest, MakesAListenerAndThreeSourcesAndLoadsTheSoundFolderByName) {
  EXPECT_EQ(AudioMgr::Instance(), audio);
  EXPECT_NE(audio->GetComponent<eng::AudioListener>(), nullptr);
  EXPECT_EQ(audio->gameObject()->GetComponents<eng::AudioSource>().size(), 3u);
  EXPECT_TRUE(audio->m_BgmAudio->loop());
  EXPECT_FALSE(audio->m_SoundAudio->loop());
  ASSERT_NE(audio->GetClip("Button"), nullptr);
  EXPECT_EQ(audio->GetClip("Button")->name, "Button");
  // One entry per clip loaded, so adding a sound to the test folder changes this number.
  EXPECT_EQ(audio->m_AllAudiosMap.size(), 9u);
}

TEST_F(AudioMgrTest, UnknownNamesAreIgnoredSilently) {
  eng::LogCapture log;
  // Voices are compared with a starting count here and below, so only the change matters.
  const int voices = eng::AudioSystem::Get().voiceCount();
  audio->Play("NoSuchSound");
  audio->Play("NoSuchLoop", 1, true);
  audio->SetBgm("NoSuchMusic");
  EXPECT_EQ(eng::AudioSystem::Get().voiceCount(), voices);
  EXPECT_EQ(audio->m_LoopAudio->clip(), nullptr);
  EXPECT_EQ(audio->m_BgmAudio->clip(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioMgrTest, OneShotsInOneFrameOverlap) {
  const int voices = eng::AudioSystem::Get().voiceCount();
  audio->Play("Button", 1, false);
  audio->Play("Button", 1, false);
  // The second call adds a voice instead of cutting off the first, and both last beyond the next
  // frame.
  EXPECT_EQ(eng::AudioSystem::Get().voiceCount(), voices + 2);
  engine.RunFrame();
  EXPECT_EQ(eng::AudioSystem::Get().voiceCount(), voices + 2);
}

TEST_F(AudioMgrTest, TheSameMusicIsNotRestartedAnotherReplacesIt) {
  audio->SetBgm("Main_Bgm_1");
  engine.RunFrames(10);
  const float playedFor = audio->m_BgmAudio->time();
  EXPECT_GT(playedFor, 0.0f);
  audio->SetBgm("Main_Bgm_1");
  engine.RunFrame();
  // A restart would put the position back to about one frame, well below the ten frames already
  // played, so a larger value proves that the music went on.
  EXPECT_GT(audio->m_BgmAudio->time(), playedFor);

  audio->SetBgm("Main_Bgm_2");
  EXPECT_EQ(audio->m_BgmAudio->clipName(), "Main_Bgm_2");
  EXPECT_TRUE(audio->m_BgmAudio->isPlaying());
  EXPECT_TRUE(audio->m_BgmAudio->loop());
}

TEST_F(AudioMgrTest, BossMusicIsOneOfTheFiveBossTracks) {
  audio->PlayRandomBossBgm();
  ASSERT_EQ(audio->bossBgmList.size(), 5u);
  EXPECT_EQ(audio->bossBgmList.front(), "Boss_bgm1");
  EXPECT_EQ(audio->bossBgmList.back(), "Boss_bgm5");
  const std::string playing = audio->m_BgmAudio->clipName();
  // The track is picked at random, so the test can only require that it is in the list.
  EXPECT_NE(std::find(audio->bossBgmList.begin(), audio->bossBgmList.end(), playing), audio->bossBgmList.end());
  audio->PlayRandomBossBgm();
  // A second call must not fill the list again, which would give 10 names.
  EXPECT_EQ(audio->bossBgmList.size(), 5u);
}

TEST_F(AudioMgrTest, ALoopedEffectReplacesTheLastAndStopsWhenAsked) {
  audio->Play("Car_roar", 1, true);
  EXPECT_EQ(audio->m_LoopAudio->clipName(), "Car_roar");
  EXPECT_TRUE(audio->m_LoopAudio->loop());
  EXPECT_TRUE(audio->m_LoopAudio->isPlaying());
  // There is one source for looped effects, so the new clip takes the place of the old one.
  audio->Play("Button", 1, true);
  EXPECT_EQ(audio->m_LoopAudio->clipName(), "Button");

  audio->StopSoundLoop();
  EXPECT_FALSE(audio->m_LoopAudio->isPlaying());
  EXPECT_FALSE(audio->m_LoopAudio->loop());
  // Stopping also lets go of the clip, which brings the source back to its state before the first
  // loop.
  EXPECT_EQ(audio->m_LoopAudio->clip(), nullptr);
}

TEST_F(AudioMgrTest, MusicAndEffectsPauseAndResumeApart) {
  audio->SetBgm("Main_Bgm_1");
  audio->PauseBgm();
  EXPECT_FALSE(audio->m_BgmAudio->isPlaying());
  audio->ResumeBgm();
  EXPECT_TRUE(audio->m_BgmAudio->isPlaying());

  audio->Play("Car_roar");
  audio->PauseSound();
  engine.RunFrames(60);  // longer than the clip, but it is held
  // Counted while the effects are held; the same count after resuming shows that the held voice
  // neither vanished nor was doubled.
  const int voices = eng::AudioSystem::Get().voiceCount();
  audio->ResumeSound();
  engine.RunFrame();
  EXPECT_EQ(eng::AudioSystem::Get().voiceCount(), voices);
  // Pausing and resuming the effects has left the music alone.
  EXPECT_TRUE(audio->m_BgmAudio->isPlaying());
}

}  // namespace
}  // namespace qb
