#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <string>

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace qb {

class Settings;

// The settings screen, reached from the home screen's menu: music and
// effect volumes, vibration, and on the desktop the fullscreen switch and
// the frame cap. Each change is applied at once and written to the settings
// file. The language is kept too but only read at start-up (it picks the
// tables, the atlas and the save file), which the screen says. Back returns
// home. Works on the run's current settings.
class SettingView : public Form {
 public:
  static constexpr float kVolumeStep = 0.1f;

  eng::Ref<eng::Image> musicBar;
  eng::Ref<eng::Text> musicValue;
  eng::Ref<eng::Image> soundBar;
  eng::Ref<eng::Text> soundValue;
  eng::Ref<eng::Text> vibrationValue;
  eng::Ref<eng::Text> fullscreenValue;
  eng::Ref<eng::Text> frameCapValue;
  eng::Ref<eng::Text> languageValue;
  // "At the next start": shown while the chosen language is not the running one.
  eng::Ref<eng::GameObject> languageNote;
  eng::Ref<eng::Text> languageNoteText;

  // No backdrop: the level's overview camera shows behind the panel.
  void Awake() override;
  void OnOpen() override;

  void OnClickBack();
  void OnClickMusicDown();
  void OnClickMusicUp();
  void OnClickSoundDown();
  void OnClickSoundUp();
  void OnClickVibration();
  void OnClickFullscreen();
  void OnClickFrameCap();
  void OnClickLanguage();

  // The frame caps the button steps through, and the one after `fps`.
  static int NextFrameCap(int fps);
  // The languages the button steps through, and the one after `lang`.
  static std::string NextLanguage(const std::string& lang);

 private:
  // Plays the button sound, then changes, applies and saves through `change`.
  template <class F>
  void Change(F&& change);
  void ShowValues();
};

}  // namespace qb
