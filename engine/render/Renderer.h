#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Camera;
class Component;
class Engine;

// What the UI library plugs into the renderer: a layout step that runs every
// frame (headless too) and the canvases each camera, and the overlay, draw.
class UiPass {
 public:
  virtual ~UiPass() = default;
  virtual void PrepareFrame() = 0;
  virtual void DrawForCamera(const Camera& camera, QuadBatch& batch) = 0;
  virtual void DrawOverlay(glm::ivec2 screen, QuadBatch& batch) = 0;
};

// The engine's renderer service: once a frame, in the Render phase, it lays
// out the UI, then draws every enabled camera in order (render-texture
// cameras first, then by depth) with the meshes, sprites, particles, trails
// and canvases its culling mask lets through, then the overlay canvases.
// With the null backend only the layout runs.
class Renderer {
 public:
  // Adds the renderer as the engine's service and hooks it into the frame.
  static Renderer* Install(Engine& engine, std::unique_ptr<RenderBackend> backend);
  // The current engine's renderer, or null.
  static Renderer* Current();

  Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderBackend& backend() { return *backend_; }
  bool drawsPixels() const { return backend_->drawsPixels(); }

  void RenderFrame();

  void AddUiPass(UiPass* pass);
  void RemoveUiPass(UiPass* pass);

  // Writes a PNG of the screen after frame `atFrame` has been drawn (the
  // frame count as Time counts it, 1 for the first), or after the next frame
  // when `atFrame` is below 1. Logged and dropped without a GL backend.
  void RequestScreenshot(const std::string& path, std::int64_t atFrame = 0);
  bool screenshotPending() const { return !shots_.empty(); }
  // The last frame, now. False (logged) without pixels or when writing fails.
  bool SaveScreenshot(const std::string& path);

  // The shape the picture keeps in a window of any size (width over height):
  // the screen the game sees is the largest rectangle of that shape in the
  // window, centred, with black bars beside it. 0 (the default): the whole window.
  float pictureAspect() const { return pictureAspect_; }
  void set_pictureAspect(float aspect) { pictureAspect_ = aspect; }
  // The picture's place in the window after the last frame (pixels).
  const PixelRect& picture() const { return picture_; }

  // Frames per second to pace a windowed frame loop to; 0 or less: unpaced.
  int targetFrameRate() const { return targetFrameRate_; }
  void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }

  struct Stats {
    int cameras = 0;
    int meshes = 0;
    int quadCommands = 0;
  };
  const Stats& lastFrameStats() const { return stats_; }

 private:
  void DrawCamera(const Camera& camera);
  void Pace();

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  int hookId_ = 0;
  std::vector<UiPass*> uiPasses_;
  struct Shot {
    std::string path;
    std::int64_t frame;
  };
  std::vector<Shot> shots_;
  int targetFrameRate_ = 0;
  float pictureAspect_ = 0;
  PixelRect picture_;
  std::uint64_t lastFrameTicks_ = 0;
  Stats stats_;
  QuadBatch batch_;
  // Per-frame lists kept between frames so a steady frame allocates nothing.
  std::vector<MeshDraw> meshDraws_;
  std::vector<UiPass*> passesThisFrame_;
  std::vector<Camera*> cameras_;
  struct BlendedDraw {
    float distance;
    std::size_t index;
    MeshDraw draw;
  };
  std::vector<BlendedDraw> blended_;
  struct BillboardItem {
    float distance;
    std::size_t index;
    const Component* component;
    int kind;
  };
  std::vector<BillboardItem> billboards_;
};

// RGBA8, top row first. False (logged) when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace eng
