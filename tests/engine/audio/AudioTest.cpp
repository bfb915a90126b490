/*
 * Checks audio playback from sound file to voice, using short WAV tones built in memory and
 * written to a per-process temporary content folder. Tests load clips through Resources, play them
 * on sources attached to game objects, then step the engine by a chosen number of seconds and
 * compare the playing state with the elapsed time. Two pieces of state reach beyond a single
 * source: the listener's pause and the audio system's voice count. The last test repeats the pause
 * check on the SDL backend.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng {
namespace {

// Writes the least significant byte first, the order RIFF files use whatever the host's own byte
// order: 16 becomes 10 00 00 00 in hex.
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

// A tone as a PCM WAV file, with an extra chunk before the data as some tools write.
std::string Wav(int rate, int channels, int bits, int frames) {
  const int block = channels * bits / 8;
  std::string data;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      const double v = std::sin(f * 0.05);
      // In the 16-bit case samples pass through int16_t first, since converting a negative double
      // straight to an unsigned type is undefined.
      if (bits == 16)
        Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 20000)));
      else
        data.push_back(static_cast<char>(128 + v * 100));
    }
  std::string out = "RIFF";
  // The RIFF size counts everything after itself: the WAVE tag (4), the fmt chunk with its header
  // (24), the LIST chunk (12), the data header (8) and the samples. Beep.wav has 8000 sample
  // bytes, so 8048 is stored. A chunk added below must be added here too.
  Put32(out, static_cast<std::uint32_t>(4 + 24 + 12 + 8 + data.size()));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate * block));
  Put16(out, static_cast<std::uint16_t>(block));
  Put16(out, static_cast<std::uint16_t>(bits));
  out += "LIST";
  Put32(out, 4);
  out += "INFO";
  out += "data";
  Put32(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = Content::Root();
    root_ = std::filesystem::temp_directory_path() / ("qb_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Sound");
    Write("Sound/Beep.wav", Wav(8000, 1, 16, 4000));       // 0.5 s
    Write("Sound/Bgm.wav", Wav(22050, 2, 8, 22050 * 2));   // 2 s
    // Has the RIFF and WAVE marks at the right offsets but no fmt or data chunk, so a check of the
    // marks alone would accept it.
    Write("Sound/Broken.wav", "RIFF....WAVEjunk");
    Content::SetRoot(root_);
    RegisterAudioComponents();
  }
  void TearDown() override {
    // Clips go first, so that none cached from this temporary folder is still there when a later
    // test loads the same path.
    Resources::UnloadAll();
    Content::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& rel, const std::string& bytes) {
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }

  Engine engine;
  std::filesystem::path root_, previousRoot_;
};

TEST_F(AudioTest, ClipLengthComesFromTheFile) {
  auto beep = Resources::Load<AudioClip>("Sound/Beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name, "Beep");
  EXPECT_FLOAT_EQ(beep->length, 0.5f);
  EXPECT_EQ(beep->frequency, 8000);
  auto bgm = Resources::Load<AudioClip>("Sound/Bgm");
  ASSERT_TRUE(bgm);
  EXPECT_FLOAT_EQ(bgm->length, 2.0f);
  EXPECT_EQ(bgm->channels, 2);
  EXPECT_EQ(Resources::LoadAll<AudioClip>("Sound").size(), 2u) << "the broken file is left out";
}

TEST_F(AudioTest, AFileThatIsNoSoundIsLoggedAndNull) {
  LogCapture log;
  EXPECT_FALSE(Resources::Load<AudioClip>("Sound/Broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip \"Broken\": not a WAV or OGG Vorbis sound"));
  EXPECT_FALSE(AudioClip::FromMemory("OggS not really", "fake"));
}

TEST_F(AudioTest, SourceStateThroughPauseAndResumeAll) {
  GameObject* go = GameObject::Create("AudioMgr");
  go->AddComponent<AudioListener>();
  auto* effects = go->AddComponent<AudioSource>();
  auto* music = go->AddComponent<AudioSource>();
  auto beep = Resources::Load<AudioClip>("Sound/Beep");
  music->set_clip(Resources::Load<AudioClip>("Sound/Bgm"));
  music->set_loop(true);
  effects->set_clip(beep);

  music->Play();
  effects->Play();
  EXPECT_EQ(music->clipName(), "Bgm");
  EXPECT_TRUE(effects->isPlaying());
  engine.RunSeconds(0.25);
  EXPECT_TRUE(effects->isPlaying());
  EXPECT_NEAR(effects->time(), 0.25f, 1e-3f);

  AudioListener::set_pause(true);
  EXPECT_TRUE(AudioListener::pause());
  engine.RunSeconds(2.0);
  EXPECT_TRUE(effects->isPlaying()) << "the listener's pause holds sounds where they are";
  EXPECT_NEAR(effects->time(), 0.25f, 1e-3f);
  AudioListener::set_pause(false);

  // 0.25 s plus 0.2 s leaves the 0.5 s beep just short of its end; the next 0.1 s carries it to
  // 0.55 s and past it.
  engine.RunSeconds(0.2);
  EXPECT_TRUE(effects->isPlaying());
  engine.RunSeconds(0.1);
  EXPECT_FALSE(effects->isPlaying()) << "a clip that does not loop ends after its length";
  EXPECT_TRUE(music->isPlaying());

  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  const float at = music->time();
  engine.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(music->time(), at);
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
  engine.RunSeconds(3.0);
  EXPECT_TRUE(music->isPlaying()) << "loops";
  // From a position of 0.55 s, three more seconds reach 3.55 s, which wraps in the 2 s clip to
  // 1.55 s.
  EXPECT_NEAR(music->time(), std::fmod(at + 3.0f, 2.0f), 1e-2f);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndRealTimeRulesThem) {
  GameObject* go = GameObject::Create("sfx");
  auto* source = go->AddComponent<AudioSource>();
  auto beep = Resources::Load<AudioClip>("Sound/Beep");
  AudioSystem& audio = AudioSystem::Get();
  source->PlayOneShot(beep);
  source->PlayOneShot(beep, 0.5f);
  EXPECT_EQ(audio.voiceCount(), 2);
  EXPECT_FALSE(source->isPlaying()) << "one-shots are not the main clip";
  Time::set_timeScale(0.1f);
  // At scale 0.1 this is only 0.055 s of game time, so the 0.5 s voices end here only if they
  // follow real time.
  engine.RunSeconds(0.55);
  EXPECT_EQ(audio.voiceCount(), 0) << "sounds keep real time under slow motion";
  Time::set_timeScale(1.0f);

  source->PlayOneShot(beep);
  go->SetActive(false);
  EXPECT_EQ(audio.voiceCount(), 0) << "a disabled source falls silent";
  LogCapture log;
  source->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on \"sfx\": cannot play while disabled"));
}

TEST_F(AudioTest, OneShotsStartingAndEndingEveryFewFramesAllocateNothing) {
  GameObject* go = GameObject::Create("gun");
  auto* source = go->AddComponent<AudioSource>();
  auto beep = Resources::Load<AudioClip>("Sound/Beep");
  AudioSystem& audio = AudioSystem::Get();
  // Shots start at 0, 0.2, 0.4 and 0.6 s and last 0.5 s, so up to three overlap. The last ends at
  // 1.1 s and the volley runs to 1.4 s, leaving no voice behind.
  auto volley = [&] {
    for (int shot = 0; shot < 4; ++shot) {
      source->PlayOneShot(beep);
      engine.RunSeconds(0.2);
    }
    engine.RunSeconds(0.6);
  };
  // The first volley may allocate while storage grows to its working size; the count is taken
  // afterwards, so only the repeats must be free of allocations.
  volley();
  EXPECT_EQ(audio.voiceCount(), 0);
  const std::uint64_t before = HeapCount::Allocations();
  volley();
  volley();
  EXPECT_EQ(HeapCount::Allocations() - before, 0u);
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioTest, TemplateSourcePlaysOnAwake) {
  const nlohmann::json json = {
      {"name", "Speaker"},
      {"components", {{{"type", "AudioSource"}, {"clip", "Sound/Beep"}, {"loop", true}, {"volume", 0.5}}}}};
  LogCapture log;
  GameObject* speaker = Instantiate(Templates::Build(json, "speaker.json"));
  ASSERT_TRUE(speaker);
  auto* source = speaker->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_EQ(source->clipName(), "Beep");
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
}

TEST_F(AudioTest, SdlBackendKeepsTheSameState) {
  // SDL_AUDIODRIVER=dummy is set for these tests: a device with no sound card.
  auto backend = MakeSdlAudioBackend();
  ASSERT_TRUE(backend) << "dummy audio device";
  EXPECT_STREQ(backend->name(), "sdl");
  AudioSystem::Get().Install(std::move(backend));
  GameObject* go = GameObject::Create("sfx");
  auto* source = go->AddComponent<AudioSource>();
  source->set_clip(Resources::Load<AudioClip>("Sound/Beep"));
  source->Play();
  // Paused before any frame runs, so the whole 0.5 s is still to play: 1 s under pause must not
  // use it up, and 0.6 s afterwards must.
  AudioListener::set_pause(true);
  engine.RunSeconds(1.0);
  EXPECT_TRUE(source->isPlaying());
  AudioListener::set_pause(false);
  engine.RunSeconds(0.6);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace eng
