#pragma once

#include "engine/core/Component.h"

namespace eng {

// The ears of the scene; there should be one. Its static pause holds every
// sound where it is (adverts, the pause screen) and its volume scales all.
class AudioListener : public Component {
 public:
  static bool pause();
  static void set_pause(bool paused);
  static float volume();
  static void set_volume(float volume);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool counted_ = false;
};

}  // namespace eng
