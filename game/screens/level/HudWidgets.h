#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace eng {
class Button;
class Canvas;
class Text;
}  // namespace eng

namespace qb {

class NotificationArgs;

// The enemy counter of the game screen; keeps its template text until a
// SetEnemyCount arrives. Listens while active.
class UIEnemyCnount : public eng::Component {
 public:
  eng::Ref<eng::Text> enemyCount;

  void OnEnable() override;
  void SetEnemyCount(std::int32_t count);

 private:
  void OnSetEnemyCount(NotificationArgs* args);
};

// The game screen's back button: leaves the level for the home screen.
class Btn_Back : public eng::Component {
 public:
  eng::Ref<eng::Button> btn_Back;

  void Awake() override;
  void OnClick();
};

// Turns a world-space label to the player camera every frame; its canvas
// draws in world space with the interface camera.
class UIbillboard : public eng::Component {
 public:
  eng::Ref<eng::Canvas> my_canvas;

  void Start() override;
  void Update() override;
};

}  // namespace qb
