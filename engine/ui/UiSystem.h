#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace eng {

class Canvas;
class Engine;

// The UI's place in the frame: lays out every canvas once a frame and hands
// the renderer each camera's canvases and the overlay. Install it after the
// renderer; without one it still lays out the UI (in the Render phase).
class UiSystem final : public UiPass {
 public:
  static UiSystem* Install(Engine& engine);

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  void PrepareFrame() override;
  void DrawForCamera(const Camera& camera, QuadBatch& batch) override;
  void DrawOverlay(glm::ivec2 screen, QuadBatch& batch) override;

 private:
  Engine& engine_;
  Renderer* renderer_ = nullptr;
  int hookId_ = 0;
  // The canvases of the pass being drawn, kept between frames.
  std::vector<Canvas*> canvases_;
};

}  // namespace eng
