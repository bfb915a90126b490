/*
 * Shows the player's settings and changes them one press at a time. Each value button passes a
 * small lambda to Change, which plays the click, edits the current Settings, saves them and
 * redraws every value through ShowValues. The widgets hold no state of their own, so what is shown
 * is read back from Settings. Captions follow the language the game is running in, while the
 * language row shows the chosen one, and the two can differ until a restart.
 */
#include "game/screens/home/SettingView.h"

#include "game/core/app/Settings.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/ui/MainFormLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace qb {
namespace {

constexpr std::array<int, 5> kFrameCaps = {30, 60, 90, 120, 144};
constexpr std::array<const char*, 2> kLanguages = {"US", "CN2"};

// Rounds instead of truncating, because a float volume such as 0.7 may sit just below its decimal
// value and would otherwise print as 69%.
std::string Percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

// Steps in tenths so repeated presses land on round values.
float Stepped(float volume, int steps) {
  // Snaps to the nearest tenth before stepping: 0.34 becomes 3 tenths, one step up makes 4, and
  // the result is 0.4. The clamp below holds the ends, so a press down at 0 stays at 0.
  const float tenths = std::round(volume / SettingView::kVolumeStep) + static_cast<float>(steps);
  return std::clamp(tenths * SettingView::kVolumeStep, 0.0f, 1.0f);
}

// Asks for the running language, not the one chosen in Settings, so captions don't change halfway
// through a run.
bool Chinese() { return LocalizationMgr::Instance().language == Language::CN2; }

const char* OnOff(bool on) {
  if (Chinese()) return on ? "开" : "关";
  return on ? "ON" : "OFF";
}

std::string LanguageName(const std::string& lang) { return lang == "CN2" ? "中文" : "English"; }

void SetText(const eng::Ref<eng::Text>& text, std::string value) {
  if (eng::Text* t = text.get()) t->set_text(std::move(value));
}

}  // namespace

// Takes the first cap above the given rate, so kFrameCaps must stay in ascending order. 60 gives
// 90, an unlisted 75 also gives 90, and 144 or more wraps round to 30.
int SettingView::NextFrameCap(int fps) {
  for (int cap : kFrameCaps)
    if (cap > fps) return cap;
  return kFrameCaps.front();
}

// Steps with wrap-around: "CN2" at index 1 leads to (1 + 1) % 2 = 0, which is "US". A code that
// isn't in the list also leads to "US".
std::string SettingView::NextLanguage(const std::string& lang) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (lang == kLanguages[i]) return kLanguages[(i + 1) % kLanguages.size()];
  return kLanguages.front();
}

void SettingView::Awake() {
  DirtyNode::Awake();
  // The template's captions are English; the Chinese build shows its own.
  if (!Chinese()) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Panel/Title/Text", "设置"},          {"Panel/Title/Shadow", "设置"},        {"Panel/Rows/Music/Label", "音乐"},
      {"Panel/Rows/Sound/Label", "音效"},    {"Panel/Rows/Vibration/Label", "震动"}, {"Panel/Rows/Fullscreen/Label", "全屏"},
      {"Panel/Rows/FrameCap/Label", "帧率上限"}, {"Panel/Rows/Language/Label", "语言"},
  };
  for (const auto& [path, caption] : labels) {
    // A path that finds nothing, or an object without a text, is skipped, and the caption in the
    // template stays.
    eng::Transform* found = transform()->Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

void SettingView::OnOpen() {
  Form::OnOpen();
  ShowValues();
}

// The order matters: the lambda edits first, Save then writes the edited values, and ShowValues
// reads them back last. A fullscreen switch the window refused therefore still shows the old
// state. Without current settings the press only makes its sound.
template <class F>
void SettingView::Change(F&& change) {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
  Settings* settings = Settings::Current();
  if (!settings) return;
  change(*settings);
  settings->Save();
  ShowValues();
}

void SettingView::OnClickBack() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::HomeView, true, {});
}

void SettingView::OnClickMusicDown() {
  Change([](Settings& s) {
    s.set_musicVolume(Stepped(s.musicVolume(), -1));
    s.ApplyVolumes();
  });
}

void SettingView::OnClickMusicUp() {
  Change([](Settings& s) {
    s.set_musicVolume(Stepped(s.musicVolume(), 1));
    s.ApplyVolumes();
  });
}

void SettingView::OnClickSoundDown() {
  Change([](Settings& s) {
    s.set_effectsVolume(Stepped(s.effectsVolume(), -1));
    s.ApplyVolumes();
  });
}

void SettingView::OnClickSoundUp() {
  Change([](Settings& s) {
    s.set_effectsVolume(Stepped(s.effectsVolume(), 1));
    s.ApplyVolumes();
  });
}

void SettingView::OnClickVibration() {
  Change([](Settings& s) { s.set_vibration(!s.vibration()); });
}

void SettingView::OnClickFullscreen() {
  Change([](Settings& s) {
    const bool wanted = !s.fullscreen();
    // Kept only if the window took it; without a window it waits for the next one.
    if (!s.fullscreenSwitch || s.fullscreenSwitch(wanted)) s.set_fullscreen(wanted);
  });
}

void SettingView::OnClickFrameCap() {
  // The program reads the cap from these settings every frame.
  Change([](Settings& s) { s.set_frameCap(NextFrameCap(s.frameCap())); });
}

void SettingView::OnClickLanguage() {
  Change([](Settings& s) { s.set_language(NextLanguage(s.language())); });
}

void SettingView::ShowValues() {
  Settings* settings = Settings::Current();
  if (!settings) return;
  const float music = settings->musicVolume();
  const float sound = settings->effectsVolume();
  if (eng::Image* bar = musicBar.get()) bar->set_fillAmount(music);
  if (eng::Image* bar = soundBar.get()) bar->set_fillAmount(sound);
  SetText(musicValue, Percent(music));
  SetText(soundValue, Percent(sound));
  SetText(vibrationValue, OnOff(settings->vibration()));
  SetText(fullscreenValue, OnOff(settings->fullscreen()));
  SetText(frameCapValue, std::to_string(settings->frameCap()) + " FPS");
  const std::string chosen = settings->language();
  SetText(languageValue, LanguageName(chosen));
  const LocalizationMgr& localization = LocalizationMgr::Instance();
  // Choosing the running language again makes the two equal and hides the note.
  const bool pending = chosen != localization.languageStr;
  if (languageNote) languageNote->SetActive(pending);
  // Said in the language the game runs in now.
  SetText(languageNoteText, Chinese() ? "下次启动时生效" : "Takes effect at the next start");
}

}  // namespace qb
