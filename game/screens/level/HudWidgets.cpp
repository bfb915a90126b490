/*
 * Small independent parts of the level display. The enemy counter copies a number from a
 * notification into its text, the back button resets the level state and opens the home screen,
 * and the billboard keeps a world-space canvas turned to the camera. They share no state with one
 * another.
 */
#include "game/screens/level/HudWidgets.h"

#include "game/core/app/AppGame.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/SceneName.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <string>

namespace qb {

void UIEnemyCnount::OnEnable() {
  // Registered on each enable because the WhileEnabled lifetime ends the registration with the
  // enabled period.
  NotificationMgr::Instance().RegisterNotification(Notifications::SetEnemyCount,
                                                   {this, &UIEnemyCnount::OnSetEnemyCount}, eng::Lifetime::WhileEnabled);
}

void UIEnemyCnount::OnSetEnemyCount(NotificationArgs* args) {
  if (args) SetEnemyCount(args->Param<std::int32_t>(0));
}

void UIEnemyCnount::SetEnemyCount(std::int32_t count) {
  if (enemyCount) enemyCount->set_text(std::to_string(count));
}

void Btn_Back::Awake() {
  // A button assigned beforehand wins; otherwise the one on the same object is used.
  if (!btn_Back) btn_Back = GetComponent<eng::Button>();
  eng::Ref<Btn_Back> self(this);
  if (btn_Back) Keep(btn_Back->onClick.AddListener([self] {
    if (self) self->OnClick();
  }));
}

void Btn_Back::OnClick() {
  GameMgr* game = GameMgr::Instance();
  if (game) {
    game->enemyCount = 0;
    game->StartLevel(SceneName::s_GameScene);
    game->OpenHomeView();
  }
  // Outside the test, so game time returns to normal speed even when there is no GameMgr.
  TimeScaleMgr::SetTimeScaleNormal();
}

void UIbillboard::Start() {
  if (!my_canvas) my_canvas = GetComponentInChildren<eng::Canvas>(true);
  if (!my_canvas) return;
  my_canvas->renderMode = eng::RenderMode::WorldSpace;
  if (AppGame* app = AppGame::Instance()) my_canvas->worldCamera = app->UICamera();
}

void UIbillboard::Update() {
  // The main camera stands in while there is no player or the player has no camera.
  eng::Camera* camera = PlayerController::HasInstance() ? PlayerController::Instance()->playerCamera.get() : nullptr;
  if (!camera) camera = eng::Camera::main();
  if (!camera) return;
  // Faces the camera the way the camera faces the world, so text reads unmirrored.
  const glm::vec3 at = transform()->position();
  // Aims at the point mirrored through the label: with the label at z 10 and the camera at z 0 it
  // looks at z 20, directly away from the camera.
  transform()->LookAt(at + (at - camera->transform()->position()));
}

}  // namespace qb
