/*
 * Plays a generated clip through AudioMgr and checks that a rewarded advert and then an
 * interstitial each stop the music until the host's closing message arrives.
 */
#include "BridgeFixture.h"

#include "game/core/services/AudioMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <cstdint>

namespace qb::test {
namespace {

// One second of silence as a 16-bit mono WAV file.
std::string SilentWav() {
  const std::uint32_t rate = 8000, bytes = rate * 2;
  std::string wav;
  // Shifting writes the low byte first, as WAV requires, whatever the machine's own byte order.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint16_t v) {
    wav += static_cast<char>(v & 0xFF);
    wav += static_cast<char>(v >> 8);
  };
  wav += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 of remaining header plus 16000 of samples
  // gives 16036.
  u32(36 + bytes);
  wav += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  wav += "data";
  u32(bytes);
  wav.append(bytes, '\0');
  return wav;
}

// Without audio hooks the bridge pauses and resumes the game's own AudioMgr.
TEST_F(BridgeTest, AdvertPausesTheGamesMusicUntilItCloses) {
  auto* audio = root->AddComponent<AudioMgr>();
  auto clip = eng::AudioClip::FromMemory(SilentWav(), "Main_Bgm_1");
  ASSERT_TRUE(clip);
  audio->m_BgmAudio->set_clip(clip);
  // The clip lasts one second, so looping keeps it from ending by itself and passing for a pause.
  audio->m_BgmAudio->set_loop(true);
  audio->m_BgmAudio->Play();
  // The fixture connected these to its HookLog; they must be empty for the bridge to reach
  // AudioMgr.
  plugin->hooks.pauseAudio = nullptr;
  plugin->hooks.resumeAudio = nullptr;

  plugin->DoShowRewardAd({}, results.Advert());
  engine.RunFrame();
  EXPECT_FALSE(audio->m_BgmAudio->isPlaying());
  HostSends("VelkCall_RewardAdCallback", "0");
  HostSends("VelkCall_RewardAdCallback", "2");
  EXPECT_TRUE(audio->m_BgmAudio->isPlaying());

  plugin->DoShowInterstitialAd();
  EXPECT_FALSE(audio->m_BgmAudio->isPlaying());
  HostSends("VelkCall_RewardAdCallback", "3");
  EXPECT_TRUE(audio->m_BgmAudio->isPlaying());
}

}  // namespace
}  // namespace qb::test
