#pragma once

#include "engine/core/Color.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Rect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Material;
class Mesh;
class RenderTexture;
class Texture2D;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// The light and fog a frame is drawn with, gathered from RenderSettings and the sun.
struct FrameLighting {
  glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  glm::vec3 sunColor{0.0f};                   // colour × intensity; zero without a sun
  glm::vec3 ambientSky{0.5f}, ambientEquator{0.4f}, ambientGround{0.3f};
  bool fog = false;
  glm::vec3 fogColor{0.5f};
  float fogStart = 0.0f, fogEnd = 300.0f;
};

// One camera's pass as the backend needs it.
struct CameraPass {
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::vec3 position{0.0f};
  const RenderTexture* target = nullptr;  // null: the screen
  Rect pixelRect;                          // in the target's pixels, origin bottom-left
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color background = Color::Black();
  const Material* sky = nullptr;  // drawn when clearing with Skybox
};

struct MeshDraw {
  const Mesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  const Material* material = nullptr;
  const Rect* clip = nullptr;  // scissor in target pixels; null: the camera's viewport
};

struct QuadVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// What a run of triangles samples: a texture, a render texture, or plain white.
struct TextureSource {
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<RenderTexture> renderTexture;
  friend bool operator==(const TextureSource& a, const TextureSource& b) {
    return a.texture == b.texture && a.renderTexture == b.renderTexture;
  }
};

enum class BlendMode { Alpha, Additive };

// Textured, coloured triangles in world (or screen) space: UI, sprites,
// particles and trails. Consecutive triangles with the same texture, clip
// and blend share one draw call.
struct QuadBatch {
  struct Command {
    TextureSource source;
    std::uint32_t firstIndex = 0, indexCount = 0;
    bool clipped = false;
    Rect clip;  // scissor in target pixels when clipped
    BlendMode blend = BlendMode::Alpha;
  };
  std::vector<QuadVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Command> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  bool empty() const { return indices.empty(); }

  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const TextureSource& source, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
               const Rect* clip = nullptr, BlendMode blend = BlendMode::Alpha);
  void AddTriangle(const TextureSource& source, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
                   const Rect* clip = nullptr, BlendMode blend = BlendMode::Alpha);

 private:
  Command& CommandFor(const TextureSource& source, const Rect* clip, BlendMode blend);
};

// Where frames go. The GL backend draws them; the null backend draws nothing
// but keeps the same calls, so the headless game runs the same frame.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // False for the null backend: callers skip gathering draws.
  virtual bool drawsPixels() const = 0;
  // The drawable size in pixels; (0, 0) when there is no window (Screen stays as set).
  virtual glm::ivec2 screenSize() const = 0;
  // Whether frames should be paced to the target frame rate (a visible window).
  virtual bool paced() const { return false; }
  // Where in the drawable the finished frame goes (the picture is drawn at
  // that rectangle's size; the rest of the window is cleared black). Backends
  // that draw nothing ignore it.
  virtual void SetPresentArea(const PixelRect& /*area*/) {}

  // Draw calls and triangles of the last finished frame; zero for a backend
  // that draws nothing.
  struct FrameCounts {
    int drawCalls = 0;
    std::int64_t triangles = 0;
  };
  const FrameCounts& lastFrameCounts() const { return lastFrame_; }

  virtual void BeginFrame(glm::ivec2 screen) = 0;
  // Binds the pass's target and viewport, clears it and draws the sky.
  virtual void BeginCamera(const CameraPass& pass) = 0;
  virtual void DrawMeshes(const CameraPass& pass, const std::vector<MeshDraw>& draws, const FrameLighting& lighting) = 0;
  // Draws with `viewProjection`; depth-tested (not written) for world-space
  // items, fogged when `fog` is given.
  virtual void DrawQuads(const QuadBatch& batch, const glm::mat4& viewProjection, bool depthTest,
                         const FrameLighting* fog, const glm::mat4& view) = 0;
  // The whole screen with a pixel projection, for overlay UI.
  virtual void BeginOverlay(glm::ivec2 screen) = 0;
  virtual void EndFrame() = 0;

  // The last finished frame, RGBA8, top row first. False without pixels.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
  // The last frame of a render texture, as above.
  virtual bool ReadPixels(const RenderTexture& texture, std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

 protected:
  void CountDraw(std::int64_t triangles) {
    ++counting_.drawCalls;
    counting_.triangles += triangles;
  }
  void FinishFrameCounts() {
    lastFrame_ = counting_;
    counting_ = {};
  }

 private:
  FrameCounts counting_;
  FrameCounts lastFrame_;
};

}  // namespace eng
