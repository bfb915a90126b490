#pragma once

#include "engine/render/RenderBackend.h"

namespace eng {

// The headless backend: accepts every call and draws nothing. Cameras,
// conversions, UI layout and particle timing do not depend on it.
class NullBackend final : public RenderBackend {
 public:
  bool drawsPixels() const override { return false; }
  glm::ivec2 screenSize() const override { return {0, 0}; }
  void BeginFrame(glm::ivec2) override { ++frames_; }
  void BeginCamera(const CameraPass&) override {}
  void DrawMeshes(const CameraPass&, const std::vector<MeshDraw>&, const FrameLighting&) override {}
  void DrawQuads(const QuadBatch&, const glm::mat4&, bool, const FrameLighting*, const glm::mat4&) override {}
  void BeginOverlay(glm::ivec2) override {}
  void EndFrame() override {}
  bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
  bool ReadPixels(const RenderTexture&, std::vector<std::uint8_t>&, int&, int&) override { return false; }

  int framesBegun() const { return frames_; }

 private:
  int frames_ = 0;
};

}  // namespace eng
