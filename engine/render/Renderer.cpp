/*
 * Draws a frame each time the engine reaches its Render phase. RenderFrame settles the screen
 * size, lets the UI passes prepare, draws the cameras and then the overlay UI, saves the
 * screenshots that are due and waits out the rest of the frame's time. DrawCamera walks the
 * component registries, sorts by distance and hands the backend meshes first, then sprites,
 * particles and trails, then that camera's UI. The draw lists and the quad batch are members
 * reused between steps, so they are cleared before each filling.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Registry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <SDL2/SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {
namespace {

glm::vec3 Rgb(const Color& c, float scale = 1.0f) { return glm::vec3(c.r, c.g, c.b) * scale; }

// An object on layer 5 needs the bit worth 32 in the camera's mask. The & 31 keeps the shift
// inside 32 bits.
bool Visible(const Component& c, std::uint32_t mask) {
  return c.isActiveAndEnabled() && (mask & (1u << (c.gameObject()->layer() & 31))) != 0;
}

FrameLighting GatherLighting() {
  FrameLighting l;
  // Without a sun the defaults stand: a downward direction with zero colour.
  if (Light* sun = Light::Sun()) {
    l.sunDirection = sun->transform()->forward();
    l.sunColor = Rgb(sun->color, sun->intensity);
  }
  l.ambientSky = Rgb(RenderSettings::ambientSkyColor, RenderSettings::ambientIntensity);
  l.ambientEquator = Rgb(RenderSettings::ambientEquatorColor, RenderSettings::ambientIntensity);
  l.ambientGround = Rgb(RenderSettings::ambientGroundColor, RenderSettings::ambientIntensity);
  l.fog = RenderSettings::fog;
  l.fogColor = Rgb(RenderSettings::fogColor);
  l.fogStart = RenderSettings::fogStartDistance;
  l.fogEnd = RenderSettings::fogEndDistance;
  return l;
}

void AppendSprite(const SpriteRenderer& s, QuadBatch& batch) {
  if (!s.sprite) return;
  const Sprite& sp = *s.sprite;
  // A 64 by 32 sprite at 100 pixels per unit measures 0.64 by 0.32. With a pivot of (0.5, 0.5), lo
  // is (-0.32, -0.16) and hi is (0.32, 0.16), so the pivot lands on the transform's position. The
  // lower limit keeps a zero pixelsPerUnit from dividing by zero.
  glm::vec2 size = sp.size() / std::max(sp.pixelsPerUnit, 1e-6f);
  glm::vec2 lo = -sp.pivot * size, hi = lo + size;
  glm::mat4 m = s.transform()->localToWorldMatrix();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  const glm::vec3 corners[4] = {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
  glm::vec4 uv = sp.uv();
  // Flipping swaps texture coordinates and leaves the corners alone, so the image mirrors inside
  // the same rectangle even when the pivot is off centre.
  float u0 = s.flipX ? uv.z : uv.x, u1 = s.flipX ? uv.x : uv.z;
  float vTop = s.flipY ? uv.w : uv.y, vBottom = s.flipY ? uv.y : uv.w;
  const glm::vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
  batch.AddQuad({sp.texture, nullptr}, corners, uvs, s.color.vec());
}

}  // namespace

Renderer* Renderer::Install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  return engine.AddService(std::make_unique<Renderer>(engine, std::move(backend)));
}

Renderer* Renderer::Current() { return Engine::HasCurrent() ? Engine::Current().GetService<Renderer>() : nullptr; }

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend) : engine_(engine), backend_(std::move(backend)) {
  // The hook holds a bare `this`, so the destructor has to remove it, and the engine must outlive
  // the renderer.
  hookId_ = engine_.AddHook(FramePhase::Render, [this] { RenderFrame(); });
}

Renderer::~Renderer() { engine_.RemoveHook(hookId_); }

// Adding a pass twice has no effect. Passes are bare pointers called in the order added, so remove
// one before it is destroyed.
void Renderer::AddUiPass(UiPass* pass) {
  if (std::find(uiPasses_.begin(), uiPasses_.end(), pass) == uiPasses_.end()) uiPasses_.push_back(pass);
}

void Renderer::RemoveUiPass(UiPass* pass) { uiPasses_.erase(std::remove(uiPasses_.begin(), uiPasses_.end(), pass), uiPasses_.end()); }

void Renderer::RenderFrame() {
  // The window decides the screen size (its letterboxed picture); headless it
  // stays as configured.
  const glm::ivec2 window = backend_->screenSize();
  if (window.x > 0 && window.y > 0) {
    picture_ = Letterbox(window, pictureAspect_);
    backend_->SetPresentArea(picture_);
    const glm::ivec2 size = picture_.size;
    // Done before the passes prepare, so they see this frame's size.
    if (size.x != Screen::width() || size.y != Screen::height()) Screen::Set(size.x, size.y, Screen::dpi());
  }
  // A pass may add or remove passes while it prepares.
  passesThisFrame_.assign(uiPasses_.begin(), uiPasses_.end());
  // Runs even when the backend draws nothing. A pass removed during this loop still gets its call,
  // because the copy holds it.
  for (UiPass* pass : passesThisFrame_) pass->PrepareFrame();

  stats_ = {};
  if (backend_->drawsPixels()) {
    glm::ivec2 screen(Screen::width(), Screen::height());
    backend_->BeginFrame(screen);
    Camera::allCameras(cameras_);
    for (Camera* cam : cameras_) DrawCamera(*cam);
    batch_.Clear();
    // Walks the live list, not the copy, so a pass must not add or remove passes while it draws.
    for (UiPass* pass : uiPasses_) pass->DrawOverlay(screen, batch_);
    backend_->BeginOverlay(screen);
    if (!batch_.empty()) {
      glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1000.0f, 1000.0f);
      backend_->DrawQuads(batch_, ortho, false, nullptr, glm::mat4(1.0f));
      stats_.quadCommands += static_cast<int>(batch_.commands.size());
    }
    backend_->EndFrame();
  }

  const std::int64_t frame = Time::frameCount();
  for (std::size_t i = 0; i < shots_.size();) {
    // A frame below 1 means as soon as possible. A shot set for frame 120 is taken at the first
    // rendered frame numbered 120 or later, after EndFrame, so there is a finished picture to
    // read. The entry is dropped even if saving fails.
    if (shots_[i].frame < 1 || frame >= shots_[i].frame) {
      SaveScreenshot(shots_[i].path);
      shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  Pace();
}

void Renderer::DrawCamera(const Camera& cam) {
  ++stats_.cameras;
  CameraPass pass = cam.MakePass();
  backend_->BeginCamera(pass);
  const FrameLighting lighting = GatherLighting();
  const std::uint32_t mask = cam.cullingMask;
  const glm::vec3 eye = pass.position;

  meshDraws_.clear();
  blended_.clear();
  for (MeshRenderer* r : Registry<MeshRenderer>::All()) {
    if (!r->mesh || !Visible(*r, mask)) continue;
    // The draw points into the component (its mesh, material and clip) and owns none of them, so
    // the list is good only for the backend call below.
    MeshDraw d{r->mesh.get(), r->transform()->localToWorldMatrix(), &r->material(), r->clipped ? &r->clip : nullptr};
    if (r->material().transparent())
      blended_.push_back({glm::distance(eye, glm::vec3(d.model[3])), blended_.size(), d});
    else
      meshDraws_.push_back(d);
  }
  // Farthest first; equal distances keep their order through the index, so
  // a plain sort (no buffer, unlike stable_sort) gives the same result.
  std::sort(blended_.begin(), blended_.end(), [](const BlendedDraw& a, const BlendedDraw& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.index < b.index;
  });
  // Blended meshes follow the opaque ones, so what they blend over is already in place.
  for (const BlendedDraw& b : blended_) meshDraws_.push_back(b.draw);
  stats_.meshes += static_cast<int>(meshDraws_.size());
  if (!meshDraws_.empty()) backend_->DrawMeshes(pass, meshDraws_, lighting);

  // Sprites, particles and trails, farthest first.
  auto& items = billboards_;
  items.clear();
  // `kind` is 0 for a sprite, 1 for a particle system and 2 for a trail. The loop below casts by
  // it unchecked, so the number must match the component's type.
  auto add = [&](const Component* c, glm::vec3 at, int kind) {
    items.push_back({glm::distance(eye, at), items.size(), c, kind});
  };
  for (SpriteRenderer* s : Registry<SpriteRenderer>::All())
    if (Visible(*s, mask)) add(s, s->transform()->position(), 0);
  for (ParticleSystem* p : Registry<ParticleSystem>::All())
    if (Visible(*p, mask) && p->particleCount() > 0) add(p, p->transform()->position(), 1);
  for (TrailRenderer* t : Registry<TrailRenderer>::All())
    if (Visible(*t, mask)) add(t, t->transform()->position(), 2);
  std::sort(items.begin(), items.end(), [](const BillboardItem& a, const BillboardItem& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.index < b.index;
  });
  batch_.Clear();
  // The first two columns of the inverse view are the camera's right and up axes in world space,
  // which particle quads use to face it.
  glm::mat4 camToWorld = glm::inverse(pass.view);
  glm::vec3 right(camToWorld[0]), up(camToWorld[1]);
  for (const BillboardItem& it : items) {
    if (it.kind == 0) AppendSprite(*static_cast<const SpriteRenderer*>(it.component), batch_);
    if (it.kind == 1) static_cast<const ParticleSystem*>(it.component)->AppendBillboards(batch_, right, up);
    if (it.kind == 2) static_cast<const TrailRenderer*>(it.component)->AppendStrip(batch_, eye);
  }
  const glm::mat4 viewProj = pass.projection * pass.view;
  if (!batch_.empty()) {
    backend_->DrawQuads(batch_, viewProj, true, &lighting, pass.view);
    stats_.quadCommands += static_cast<int>(batch_.commands.size());
  }

  // This camera's UI goes last, without depth test or fog, so scene geometry does not hide it.
  batch_.Clear();
  for (UiPass* ui : uiPasses_) ui->DrawForCamera(cam, batch_);
  if (!batch_.empty()) {
    backend_->DrawQuads(batch_, viewProj, false, nullptr, pass.view);
    stats_.quadCommands += static_cast<int>(batch_.commands.size());
  }
}

void Renderer::RequestScreenshot(const std::string& path, std::int64_t atFrame) {
  if (!backend_->drawsPixels()) {
    Log::Error("screenshot \"" + path + "\" needs a GL backend; none is drawing");
    return;
  }
  shots_.push_back({path, atFrame});
}

bool Renderer::SaveScreenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!backend_->ReadPixels(rgba, w, h)) {
    Log::Error("screenshot \"" + path + "\": no frame to read");
    return false;
  }
  return WritePng(path, rgba, w, h);
}

void Renderer::Pace() {
  if (targetFrameRate_ <= 0 || !backend_->paced()) return;
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  // The check above has ruled out a rate of zero, which would divide by zero here.
  const std::uint64_t frameTicks = freq / static_cast<std::uint64_t>(targetFrameRate_);
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (lastFrameTicks_ == 0) {
    lastFrameTicks_ = now;
    return;
  }
  // Counted from when the last frame was due, not when it ended, so small delays do not add up.
  // With 10 ticks a frame and a last mark of 100, due is 110. Finishing at 115 still marks 110, so
  // the next is due at 120; finishing at 125 is over a frame late and marks 125.
  const std::uint64_t due = lastFrameTicks_ + frameTicks;
  if (now < due) {
    auto ms = static_cast<std::uint32_t>((due - now) * 1000 / freq);
    // A sleep may overrun, so it stops about 1 ms short and the loop below spins through the rest.
    if (ms > 1) SDL_Delay(ms - 1);
    while (SDL_GetPerformanceCounter() < due) {
    }
    now = SDL_GetPerformanceCounter();
  }
  // A frame that ran long does not make the next ones hurry to catch up.
  lastFrameTicks_ = now > due + frameTicks ? now : due;
}

}  // namespace eng
