#pragma once

#include "game/core/assets/ResourceMgr.h"
#include "game/core/assets/AssetComponents.h"
#include "game/core/services/CoreServiceComponents.h"
#include "game/core/ui/FormComponents.h"
#include "game/core/ui/FormManager.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/core/ui/UITools.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include <string>

namespace qb::test {

// The boot scene's UI as the screens see it: a boot object with the asset
// loader, "GameUIRoot" with a 1280×720 canvas, and "FormRoot" under it
// carrying the FormManager, which makes the two layers.
struct FormStage {
  eng::GameObject* boot = nullptr;
  eng::Canvas* canvas = nullptr;
  eng::GameObject* formRoot = nullptr;
  FormManager* manager = nullptr;
  MainFormLayer* main = nullptr;
  TipsFormLayer* tips = nullptr;

  void Build(const std::string& contentRoot) {
    eng::RegisterUiComponents();
    RegisterAssetComponents();
    RegisterCoreServiceComponents();
    RegisterFormComponents();
    eng::Content::SetRoot(contentRoot);
    eng::Templates::ClearCache();
    eng::Resources::UnloadAll();
    eng::RenderSettings::Reset();
    boot = eng::GameObject::Create("Boot");
    boot->AddComponent<ResourceMgr>();
    eng::GameObject* uiRoot = eng::GameObject::Create("GameUIRoot");
    uiRoot->AddComponent<eng::RectTransform>();
    canvas = uiRoot->AddComponent<eng::Canvas>();
    canvas->matchWidthOrHeight = 0.5f;
    canvas->UpdateRootTransform();
    formRoot = eng::GameObject::Create("FormRoot", uiRoot->transform());
    UITools::FillRectTransform(formRoot->AddComponent<eng::RectTransform>());
    manager = formRoot->AddComponent<FormManager>();
    main = MainFormLayer::Instance();
    tips = TipsFormLayer::Instance();
    eng::Canvas::ForceUpdateCanvases();
  }

  // For picture tests: the canvas drawn by an orthographic camera in front
  // of it, as the boot scene's UI camera draws the screens.
  eng::Camera* DrawWithUiCamera() {
    eng::GameObject* cameraObject = eng::GameObject::Create("UICamera");
    cameraObject->transform()->set_position({0, 0, -1000});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 360;
    camera->farClipPlane = 5000;
    canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 100;
    return camera;
  }
};

}  // namespace qb::test
