#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

namespace qb {

// The safe box of the base screen: shows the base's gold per second and the
// idle earnings waiting in it, floats a "+n" up every second, and pays the
// earnings out as gold when tapped. Part of the base screen.
class SafeBox : public eng::Component {
 public:
  eng::Ref<eng::Text> text_secEearn;
  eng::Ref<eng::Text> text_allEarning;
  eng::Ref<eng::Transform> coinTrs;
  eng::Ref<eng::Button> btn_Box;
  // Real time since start of the last refresh.
  float nowTime = 0;

  void Start() override;
  // Shown again after a drag or on a later visit: the texts are current at once.
  void OnEnable() override;
  void Update() override;

  void OnClickGetEarning();
  // Both texts and the button from the profile.
  void Refresh();

 private:
  void FloatSecondEarning();
};

}  // namespace qb
