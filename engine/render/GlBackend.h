#pragma once

#include "engine/render/RenderBackend.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;

namespace eng {

// Draws frames with OpenGL 3.3 core (GLES 3 shaders) through libepoxy into an
// SDL window. Each frame is drawn into an offscreen framebuffer of the
// window's drawable size, then copied to the window, so screenshots read the
// same pixels in a window and under SDL_VIDEODRIVER=offscreen. The drawable
// size follows the window when it is resized or made fullscreen.
class GlBackend final : public RenderBackend {
 public:
  // Draws into `window` with `glContext` (an SDL_GLContext) when given, else
  // makes a context of its own. Null with the reason in `error`.
  static std::unique_ptr<GlBackend> Create(SDL_Window* window, void* glContext = nullptr, std::string* error = nullptr);
  // Opens a hidden window of its own (tests, --screenshot): with
  // SDL_VIDEODRIVER=offscreen no display is needed.
  static std::unique_ptr<GlBackend> CreateOffscreen(int width, int height, std::string* error = nullptr);
  ~GlBackend() override;

  bool drawsPixels() const override { return true; }
  glm::ivec2 screenSize() const override;
  bool paced() const override { return !hidden_; }
  void SetPresentArea(const PixelRect& area) override { present_ = area; }

  // Whether EndFrame swaps the window's buffers (on by default; off when the
  // program swaps through its Window).
  void set_presents(bool presents) { presents_ = presents; }
  // Desktop fullscreen on or off; false (logged) when refused. A program
  // that owns a Window switches through it instead.
  bool SetFullscreen(bool on);
  // 0 off, 1 every refresh; false when refused.
  bool SetSwapInterval(int interval);
  SDL_Window* window() const { return window_; }
  const std::string& rendererName() const { return rendererName_; }

  void BeginFrame(glm::ivec2 screen) override;
  void BeginCamera(const CameraPass& pass) override;
  void DrawMeshes(const CameraPass& pass, const std::vector<MeshDraw>& draws, const FrameLighting& lighting) override;
  void DrawQuads(const QuadBatch& batch, const glm::mat4& viewProjection, bool depthTest, const FrameLighting* fog,
                 const glm::mat4& view) override;
  void BeginOverlay(glm::ivec2 screen) override;
  void EndFrame() override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  bool ReadPixels(const RenderTexture& texture, std::vector<std::uint8_t>& rgba, int& width, int& height) override;

 private:
  struct Program;
  struct Target;
  GlBackend() = default;
  bool Init(std::string* error);
  void MakeCurrent();
  unsigned TextureFor(const TextureSource& source);
  unsigned Upload(const Texture2D& texture, unsigned existing);
  Target* TargetFor(const RenderTexture& texture);
  void BindTarget(const RenderTexture* texture);
  void DrawSky(const CameraPass& pass);
  void SweepTextures();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsWindow_ = false, ownsContext_ = false, ownsVideo_ = false;
  bool hidden_ = false, presents_ = true;
  std::string rendererName_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  std::unique_ptr<Program> lit_, unlit_, sky_;
  unsigned quadVao_ = 0, quadVbo_ = 0, quadEbo_ = 0, emptyVao_ = 0, white_ = 0;
  unsigned screenFbo_ = 0, screenColor_ = 0, screenDepth_ = 0;
  glm::ivec2 screenFboSize_{0};
  // Where the frame is copied to in the window; empty: its corner, unscaled.
  PixelRect present_;
  glm::ivec2 targetSize_{0};
  bool frameReady_ = false;
  struct TextureEntry {
    std::weak_ptr<Texture2D> owner;
    unsigned id = 0;
  };
  std::unordered_map<const Texture2D*, TextureEntry> textures_;
  // Instanced mesh draws: at most kInstances a call (the lit shader's
  // matrix arrays), the frame's draws in drawing order kept for reuse.
  static constexpr std::size_t kInstances = 24;
  std::vector<std::size_t> order_;
  std::vector<std::size_t> groupOf_;  // each draw's group: the index of its first draw
  glm::mat4 models_[kInstances];
  glm::mat3 normals_[kInstances];
};

}  // namespace eng
