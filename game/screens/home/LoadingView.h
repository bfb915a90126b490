#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace qb {

class NotificationArgs;

// The loading screen over start-up and every scene change. Its bar runs to
// 90 % in a second, waits for the scene loader's NOTIFI_LOADING_FINISH, runs
// to 100 %, then lets the held scene load switch in and closes once it has.
class LoadingView : public Form {
 public:
  // 0: the bar grows in width; 1: the image's fill amount grows.
  int type = 1;
  eng::Ref<eng::Image> m_ProgressImg;
  eng::Ref<eng::Text> m_ProgressText;
  eng::Tween m_Tween;
  bool m_LoadFinish = false;
  bool m_LoadNotifiFinish = false;
  std::shared_ptr<eng::AsyncOperation> m_LoadOperation;
  std::string m_LoadingTextStr = "Loading...";

  // No backdrop: the loading screen covers everything with its own picture.
  void Awake() override;
  void OnOpen() override;

  // Hands the scene load to a loading screen that is already open.
  void SetLoadingSceneOp(std::shared_ptr<eng::AsyncOperation> op);

 private:
  void OnLoadingFinish(NotificationArgs* args);
  void OnPhaseOneEnd();
  void StartFinalPhase();
  void OnFinalPhaseEnd();
  eng::Routine WaitForSceneThenClose(std::shared_ptr<eng::AsyncOperation> op);
  void CloseSelf();
  void WriteProgress(float value);
  eng::Tween TextTween(float from, float to, float duration);
};

}  // namespace qb
