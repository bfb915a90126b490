/*
 * Connects UI layout and drawing to the frame. The constructor picks the path once: a UI pass if a
 * renderer exists, otherwise a hook that only lays out; a renderer added later is not noticed.
 * Both draw methods refill the same canvas list.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace eng {

UiSystem* UiSystem::Install(Engine& engine) { return engine.AddService(std::make_unique<UiSystem>(engine)); }

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  renderer_ = engine_.GetService<Renderer>();
  if (renderer_)
    renderer_->AddUiPass(this);
  else
    hookId_ = engine_.AddHook(FramePhase::Render, [this] { PrepareFrame(); });
}

UiSystem::~UiSystem() {
  // The engine is asked again because the renderer may be gone or replaced by now, and the stored
  // pointer would then dangle.
  if (renderer_ && engine_.GetService<Renderer>() == renderer_) renderer_->RemoveUiPass(this);
  if (hookId_) engine_.RemoveHook(hookId_);
}

void UiSystem::PrepareFrame() { Canvas::ForceUpdateCanvases(); }

void UiSystem::DrawForCamera(const Camera& camera, QuadBatch& batch) {
  const bool pixels = renderer_ && renderer_->drawsPixels();
  UiLayout::CanvasesFor(camera, canvases_);
  for (Canvas* c : canvases_) UiLayout::BuildCanvas(*c, &camera, pixels, batch);
}

void UiSystem::DrawOverlay(glm::ivec2, QuadBatch& batch) {
  const bool pixels = renderer_ && renderer_->drawsPixels();
  UiLayout::OverlayCanvases(canvases_);
  for (Canvas* c : canvases_) UiLayout::BuildCanvas(*c, nullptr, pixels, batch);
}

}  // namespace eng
