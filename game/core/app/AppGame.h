#pragma once

#include "game/core/events/Singleton.h"
#include "game/core/assets/LocalizationMgr.h"

#include "game/bridge/VelkPlugin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace qb {

// The boot object's game component base: finds the scene's UI camera, UI root
// and canvas, game root and cache root once, and steps the touch input every
// frame.
class AppGameBase : public eng::Component {
 public:
  eng::Ref<eng::Camera> m_UICamera;
  eng::Ref<eng::GameObject> m_UIRoot;
  eng::Ref<eng::Canvas> m_Canvas;
  float m_CanvasScale = 1;
  float m_CanvasScaleInv = 1;
  eng::Ref<eng::GameObject> m_GameRoot;
  eng::Ref<eng::GameObject> m_CacheRoot;
  eng::Ref<VelkPlugin> m_VelkPlugin;

  eng::Camera* UICamera() const { return m_UICamera.get(); }
  eng::GameObject* UIRoot() const { return m_UIRoot.get(); }
  eng::Canvas* UICanvas() const { return m_Canvas.get(); }
  float CanvasScale() const { return m_CanvasScale; }
  float CanvasScaleInv() const { return m_CanvasScaleInv; }
  eng::GameObject* GameRoot() const { return m_GameRoot.get(); }
  eng::GameObject* CacheRoot() const { return m_CacheRoot.get(); }
  VelkPlugin* Plugin() const { return m_VelkPlugin.get(); }

  void Awake() override;
  void Update() override;
};

// The game's boot component: frame rate, language, the game manager and the
// publisher bridge, whose initialisation calls StartGame once.
class AppGame : public AppGameBase {
 public:
  static AppGame* Instance() { return instance_.get(); }

  Language m_Lang = Language::US;
  bool m_IsInit = false;

  void Awake() override;
  // Opens the profile, registers the screens, shows the loading screen and
  // starts the loading routine. Runs once.
  void StartGame();
  // The frame rate for a device model: 30 on the listed older iPads, else 60.
  static int FrameRateFor(const std::string& deviceModel);
  static const char* SaveFileFor(Language language);

 private:
  void RegisterForms();
  eng::Routine InitGame();
  eng::Routine LoadTables();
  void SetUpLanguage();

  static inline eng::Ref<AppGame> instance_;
};

}  // namespace qb
