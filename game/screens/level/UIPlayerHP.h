#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class Image;
}

namespace qb {

class NotificationArgs;

// The soldier's health bar: the bar drops at once, a trailing flash bar
// follows over flashTime and the heart shakes. Part of the game screen.
class UIPlayerHP : public eng::Component {
 public:
  eng::Ref<eng::Image> my_Hp;
  eng::Ref<eng::Image> my_Hp_Flash;
  eng::Ref<eng::Image> my_HP_Heart;
  glm::vec3 my_HP_heartPos{0.0f};
  float flashTime = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetPlayerHP(float fraction);

 private:
  void OnSetPlayerHP(NotificationArgs* args);
};

}  // namespace qb
