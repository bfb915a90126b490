/*
 * Draws camera passes with OpenGL in an SDL window. Create or CreateOffscreen sets up the context,
 * and Init builds the three shader programs and the shared buffers. A frame runs from BeginFrame
 * through BeginCamera, DrawMeshes, DrawQuads and BeginOverlay to EndFrame, which copies the
 * backend's own screen framebuffer to the window. Textures are cached by address in textures_,
 * while meshes and render textures carry their GPU objects in their gpu field. Those objects watch
 * alive_ to learn whether their context still exists.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// The array length of 24 bounds the instances of one draw, so kInstances must not exceed it.
// Attribute locations 0 to 2 must match the vertex layout set up in DrawMeshes. vDepth is the
// camera-space z that fog is measured by.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModels[24];
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMats[24];
uniform vec4 uUvST;
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
void main() {
  vec4 view = uView * (uModels[gl_InstanceID] * vec4(aPos, 1.0));
  vDepth = view.z;
  vNormal = uNormalMats[gl_InstanceID] * aNormal;
  vUv = aUv * uUvST.xy + uUvST.zw;
  gl_Position = uProj * view;
}
)";

// Ambient light blends by the normal's height: n.y = 0.25 is a quarter of the way from equator to
// sky. uSunDir points the way the light travels, hence the minus sign. Fog keeps a share f of the
// surface colour: from 10 to 30, a depth of 20 gives (30 - 20) / 20 = 0.5. The lower bound of
// 0.0001 avoids a division by zero when start and end are equal.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 albedo = texture(uTex, vUv) * uColor;
  vec3 rgb = albedo.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    vec3 ambient = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
    float diffuse = max(dot(n, -uSunDir), 0.0);
    rgb = albedo.rgb * (ambient + uSunColor * diffuse);
  }
  if (uFog.x > 0.5) {
    float f = clamp((uFog.z - vDepth) / max(uFog.z - uFog.y, 0.0001), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, f);
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

// There is no model matrix, so vertices must already be in the space uViewProj expects. uView
// serves only to find the fog depth.
const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vUv = aUv;
  vColor = aColor;
  vDepth = (uView * vec4(aPos, 1.0)).z;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Additive quads fade towards black in fog instead of towards the fog colour, because adding the
// fog colour to what is already drawn would brighten the picture.
const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTex;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (uFog.x > 0.5) {
    float f = clamp((uFog.z - vDepth) / max(uFog.z - uFog.y, 0.0001), 0.0, 1.0);
    c.rgb = uAdditive == 1 ? c.rgb * f : mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

// Makes one triangle from the vertex number alone, with corners (-1,-1), (3,-1) and (-1,3). It
// covers the whole -1..1 square, so no vertex buffer is needed.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected at the near and far planes, and the difference is its view direction.
// dir.y then picks the blend: 0 is the horizon, 1 straight up, -1 straight down. An exponent below
// 1 leaves the horizon colour sooner: t = 0.25 with exponent 0.5 is already halfway to the top
// colour.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  float t = dir.y;
  vec4 c = t >= 0.0 ? mix(uHorizon, uTop, pow(t, uExponent)) : mix(uHorizon, uBottom, pow(-t, uExponent));
  fragColor = vec4(c.rgb, 1.0);
}
)";

GLuint Compile(GLenum kind, const char* body, std::string* error) {
  // The shader bodies carry no version line, so one text serves both desktop GL and GLES. GLES
  // also needs a default float precision in fragment shaders.
  std::string source = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
  source += body;
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader does not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Deletes its GL program when destroyed, so it must go while the context is still current; the
// backend's destructor resets all three before deleting the context.
struct GlBackend::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  ~Program() {
    if (id) glDeleteProgram(id);
  }
  GLint operator[](const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    // A name the program does not use yields -1, which is cached like any other location. GL
    // ignores uniform writes to -1.
    return locations[name] = glGetUniformLocation(id, name);
  }
  static std::unique_ptr<Program> Make(const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    // The fragment shader is tried only after the vertex shader compiled, so error holds the
    // message of the first failure.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (!v || !f) {
      if (v) glDeleteShader(v);
      return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->id = glCreateProgram();
    glAttachShader(p->id, v);
    glAttachShader(p->id, f);
    glLinkProgram(p->id);
    // GL keeps an attached shader alive until its program goes, so both can be given up here
    // whether or not the link succeeded.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(p->id, sizeof log, nullptr, log);
      if (error) *error = std::string("shaders do not link: ") + log;
      // Dropping p deletes the program that failed to link.
      return nullptr;
    }
    glUseProgram(p->id);
    // The sampler is tied to texture unit 0 once, which is why the draw methods only select
    // GL_TEXTURE0. The sky program has no uTex, so there the write has no effect.
    glUniform1i((*p)["uTex"], 0);
    return p;
  }
};

// GPU objects of a mesh or a render texture. They are freed with their asset,
// unless the context that made them is already gone.
namespace {
struct GlMesh {
  // Expires when the backend drops alive_. The destructor then makes no GL calls, as the ids mean
  // nothing without their context.
  std::weak_ptr<int> context;
  const void* owner = nullptr;
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
  // The mesh.version these buffers were filled from; DrawMeshes rebuilds them when the two differ.
  std::uint64_t version = 0;
  ~GlMesh() {
    if (context.expired()) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
  }
};
}  // namespace

struct GlBackend::Target {
  std::weak_ptr<int> context;
  const void* owner = nullptr;
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  ~Target() {
    if (context.expired()) return;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
};

std::unique_ptr<GlBackend> GlBackend::Create(SDL_Window* window, void* glContext, std::string* error) {
  if (!window) {
    if (error) *error = "no window to draw into";
    return nullptr;
  }
  std::unique_ptr<GlBackend> b(new GlBackend());
  b->window_ = window;
  b->context_ = glContext;
  if (!b->context_) {
    b->context_ = SDL_GL_CreateContext(window);
    if (!b->context_) {
      if (error) *error = std::string("no OpenGL context: ") + SDL_GetError();
      return nullptr;
    }
    // Only a context made here is deleted by the destructor; one passed in stays with the caller.
    b->ownsContext_ = true;
  }
  b->hidden_ = (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0;
  if (!b->Init(error)) return nullptr;
  return b;
}

std::unique_ptr<GlBackend> GlBackend::CreateOffscreen(int width, int height, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("Quellbrook", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    if (error) *error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto b = Create(window, nullptr, error);
  if (!b) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Ownership passes to the backend only after Create succeeded. Setting these flags earlier would
  // free the window and the video subsystem twice on failure, once in the destructor and once in
  // the branch above.
  b->ownsWindow_ = true;
  b->ownsVideo_ = true;
  b->hidden_ = true;
  return b;
}

GlBackend::~GlBackend() {
  if (context_) {
    // Deleting GL objects acts on the current context, so this one has to be current before any of
    // them go.
    MakeCurrent();
    for (auto& [tex, entry] : textures_) glDeleteTextures(1, &entry.id);
    lit_.reset();
    unlit_.reset();
    sky_.reset();
    GLuint buffers[] = {quadVbo_, quadEbo_};
    glDeleteBuffers(2, buffers);
    GLuint vaos[] = {quadVao_, emptyVao_};
    glDeleteVertexArrays(2, vaos);
    glDeleteTextures(1, &white_);
    if (screenFbo_) {
      glDeleteFramebuffers(1, &screenFbo_);
      glDeleteTextures(1, &screenColor_);
      glDeleteRenderbuffers(1, &screenDepth_);
    }
  }
  // Meshes and render textures can outlive the backend. Once this is reset they see an expired
  // context and skip their GL deletes, so it has to happen after the backend's own cleanup and
  // before the context goes.
  alive_.reset();
  if (ownsContext_ && context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlBackend::MakeCurrent() {
  // BeginCamera, the draw methods and EndFrame do not call this themselves; they count on
  // BeginFrame having made the context current.
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

bool GlBackend::Init(std::string* error) {
  MakeCurrent();
  // epoxy reports ten times the major version plus the minor, so 33 means 3.3 and 30 means 3.0.
  if (!epoxy_is_desktop_gl() ? epoxy_gl_version() < 30 : epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 (or GLES 3) is needed; the context has version " + std::to_string(epoxy_gl_version());
    return false;
  }
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  rendererName_ = name ? name : "";
  lit_ = Program::Make(kLitVertex, kLitFragment, error);
  // Each program is built only if the one before succeeded. The first error message survives, and
  // a set sky_ proves that all three exist.
  unlit_ = lit_ ? Program::Make(kUnlitVertex, kUnlitFragment, error) : nullptr;
  sky_ = unlit_ ? Program::Make(kSkyVertex, kSkyFragment, error) : nullptr;
  if (!sky_) return false;

  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &quadEbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // The element buffer binding is stored in the bound vertex array, so this must come while
  // quadVao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  // The core profile refuses to draw without a vertex array, even for the sky, which reads no
  // attributes.
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);

  // Stands in wherever no texture is set: sampling it gives 1, so the shaders' product leaves the
  // material or vertex colour unchanged.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glDisable(GL_CULL_FACE);
  // Rows are tightly packed, matching the width * 4 bytes that Upload and ReadFramebuffer count
  // per row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

glm::ivec2 GlBackend::screenSize() const {
  int w = 0, h = 0;
  // The size is in pixels, which on a high-density display can be larger than the window size SDL
  // reports elsewhere.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

bool GlBackend::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("fullscreen refused: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool GlBackend::SetSwapInterval(int interval) {
  // SDL applies the swap interval to the current context, so this one must be current first.
  MakeCurrent();
  return SDL_GL_SetSwapInterval(interval) == 0;
}

// Fills an existing GL texture when given its id, or makes a new one for 0, and returns the id in
// use. Pixels are taken as four bytes each, so a 2x2 image needs at least 16. A texture with too
// few bytes or no size becomes a single magenta texel, which shows up plainly in the picture.
unsigned GlBackend::Upload(const Texture2D& tex, unsigned existing) {
  GLuint id = existing;
  if (!id) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  const bool ok = tex.width > 0 && tex.height > 0 && tex.pixels.size() >= static_cast<std::size_t>(tex.width) * tex.height * 4;
  if (ok) {
    // Rows go up top row first, so v = 0 samples the top of the image.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width, tex.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.pixels.data());
  } else {
    const std::uint8_t magenta[4] = {255, 0, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
  }
  // GL's default minifying filter expects mipmaps, and none are uploaded, so without this line the
  // texture would be incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  tex.gpuHandle = id;
  // Cleared so that TextureFor uploads the pixels again only after something marks them dirty.
  tex.gpuDirty = false;
  return id;
}

unsigned GlBackend::TextureFor(const TextureSource& source) {
  // A render texture takes precedence over a plain one. Its colour image is created here if it has
  // not been drawn into yet.
  if (source.renderTexture) {
    Target* t = TargetFor(*source.renderTexture);
    return t ? t->color : white_;
  }
  const Texture2D* tex = source.texture.get();
  if (!tex) return white_;
  auto it = textures_.find(tex);
  if (it != textures_.end()) {
    // The same address may now belong to a newer texture.
    if (it->second.owner.lock() != source.texture) {
      it->second.owner = source.texture;
      // The GL texture of the dead owner is refilled rather than replaced, so the entry keeps its
      // id.
      return Upload(*tex, it->second.id);
    }
    if (tex->gpuDirty) return Upload(*tex, it->second.id);
    return it->second.id;
  }
  unsigned id = Upload(*tex, 0);
  textures_[tex] = {source.texture, id};
  return id;
}

void GlBackend::SweepTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Entries hold their textures weakly, so the cache does not keep one alive. Its GL texture is
    // freed at the end of the first frame after its last owner is gone.
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns the GPU side of a render texture, building it when there is none for this backend and
// context or when the size has changed. The result is stored in rt.gpu, whose shared pointer lets
// go of the old target. Null means an empty size or a framebuffer the driver rejects.
GlBackend::Target* GlBackend::TargetFor(const RenderTexture& rt) {
  auto* t = static_cast<Target*>(rt.gpu.get());
  if (t && (t->owner != this || t->context.expired())) t = nullptr;
  if (t && t->width == rt.width() && t->height == rt.height()) return t;
  if (rt.width() <= 0 || rt.height() <= 0) return nullptr;
  auto made = std::make_shared<Target>();
  made->context = alive_;
  made->owner = this;
  made->width = rt.width();
  made->height = rt.height();
  glGenTextures(1, &made->color);
  glBindTexture(GL_TEXTURE_2D, made->color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, made->width, made->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &made->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, made->fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->color, 0);
  // Without a depth buffer the depth test always passes, so meshes drawn into such a target cover
  // each other in draw order.
  if (rt.depth() > 0) {
    glGenRenderbuffers(1, &made->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, made->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, made->width, made->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made->depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render texture " + std::to_string(rt.width()) + "x" + std::to_string(rt.height()) + " cannot be drawn into");
    // Leaving here drops made, whose destructor frees the objects just created; rt.gpu keeps what
    // it had.
    return nullptr;
  }
  // Storage allocated without data has undefined contents, hence the clear to transparent black.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  rt.gpu = made;
  return made.get();
}

void GlBackend::BindTarget(const RenderTexture* rt) {
  if (rt) {
    if (Target* t = TargetFor(*rt)) {
      glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
      targetSize_ = {t->width, t->height};
      return;
    }
  }
  // Reached for a null target and also when the render texture has no usable framebuffer; both
  // draw into the screen buffer.
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  targetSize_ = screenFboSize_;
}

void GlBackend::BeginFrame(glm::ivec2 screen) {
  MakeCurrent();
  // A framebuffer with a zero-sized attachment is incomplete, so an empty screen, such as a
  // minimised window may give, is drawn as one pixel.
  if (screen.x <= 0 || screen.y <= 0) screen = {1, 1};
  // Storage is allocated again only when the size changes; the GL names are made once and kept.
  if (screen != screenFboSize_) {
    if (!screenFbo_) {
      glGenFramebuffers(1, &screenFbo_);
      glGenTextures(1, &screenColor_);
      glGenRenderbuffers(1, &screenDepth_);
    }
    glBindTexture(GL_TEXTURE_2D, screenColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, screen.x, screen.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, screen.x, screen.y);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
    screenFboSize_ = screen;
  }
  BindTarget(nullptr);
  // glClear obeys the scissor box and the write masks, so whatever an earlier pass left behind
  // must be reset before clearing.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, screen.x, screen.y);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  frameReady_ = false;
}

void GlBackend::BeginCamera(const CameraPass& pass) {
  BindTarget(pass.target);
  const Rect& r = pass.pixelRect;
  // Adding 0.5 before the cast rounds to the nearest pixel: 400.5 becomes 401 and 400.4 becomes
  // 400.
  GLint x = static_cast<GLint>(r.x + 0.5f), y = static_cast<GLint>(r.y + 0.5f);
  GLsizei w = static_cast<GLsizei>(r.width + 0.5f), h = static_cast<GLsizei>(r.height + 0.5f);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // Clearing ignores the viewport but obeys the scissor box, so this keeps a split-screen camera
  // from wiping its neighbours.
  glEnable(GL_SCISSOR_TEST);
  // A depth clear does nothing while depth writes are off.
  glDepthMask(GL_TRUE);
  const bool skyMaterial = pass.sky && pass.sky->shader == ShaderKind::Sky;
  switch (pass.clear) {
    case CameraClearFlags::Skybox:
      if (!skyMaterial) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      } else {
        // The sky covers every pixel of the rectangle, so only depth needs clearing.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(pass);
      }
      break;
    case CameraClearFlags::SolidColor:
      // A texture keeps the background's alpha, so its empty parts can be see-through when it is
      // drawn elsewhere; the screen is kept opaque.
      glClearColor(pass.background.r, pass.background.g, pass.background.b,
                   pass.target ? pass.background.a : 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawSky(const CameraPass& pass) {
  const Material& m = *pass.sky;
  glm::mat4 rotationOnly = pass.view;
  // Column 3 holds the translation. Dropping it keeps the sky at the same apparent distance
  // however far the camera moves.
  rotationOnly[3] = glm::vec4(0, 0, 0, 1);
  glm::mat4 inv = glm::inverse(pass.projection * rotationOnly);
  glUseProgram(sky_->id);
  glUniformMatrix4fv((*sky_)["uInvViewProj"], 1, GL_FALSE, glm::value_ptr(inv));
  // GL reads four floats starting at r, so the colour's r, g, b and a must lie next to each other
  // in memory.
  glUniform4fv((*sky_)["uTop"], 1, &m.skyTop.r);
  glUniform4fv((*sky_)["uHorizon"], 1, &m.skyHorizon.r);
  glUniform4fv((*sky_)["uBottom"], 1, &m.skyBottom.r);
  glUniform1f((*sky_)["uExponent"], m.skyExponent);
  // With no depth test and no depth writes the sky fills the background and leaves the cleared
  // depth for the meshes that follow.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  CountDraw(1);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

namespace {
// Two draws of one mesh that look alike can share a draw call.
bool SameClip(const MeshDraw& a, const MeshDraw& b) {
  // One clipped and one unclipped draw never match; two clips are compared by value, so separate
  // but equal rectangles can share a draw.
  if (!a.clip || !b.clip) return a.clip == b.clip;
  return *a.clip == *b.clip;
}

bool SameLook(const MeshDraw& a, const MeshDraw& b) {
  if (a.mesh != b.mesh || !SameClip(a, b)) return false;
  const Material& x = *a.material;
  const Material& y = *b.material;
  // These are the material fields sent to the lit shader. A new one has to be compared here too,
  // or every instance in a batch would take the first draw's value.
  return &x == &y || (x.shader == y.shader && x.mainTexture == y.mainTexture && x.color == y.color &&
                      x.textureScale == y.textureScale && x.textureOffset == y.textureOffset);
}
}  // namespace

// Expects the opaque draws ahead of the blended ones: the run that may be reordered ends at the
// first transparent material. Mesh and material pointers must be set. The uniforms for camera,
// light and fog are sent once, and only the per-batch ones change inside the loop.
void GlBackend::DrawMeshes(const CameraPass& pass, const std::vector<MeshDraw>& draws, const FrameLighting& l) {
  Program& p = *lit_;
  glUseProgram(p.id);
  glUniformMatrix4fv(p["uView"], 1, GL_FALSE, glm::value_ptr(pass.view));
  glUniformMatrix4fv(p["uProj"], 1, GL_FALSE, glm::value_ptr(pass.projection));
  glUniform3fv(p["uSunDir"], 1, glm::value_ptr(l.sunDirection));
  glUniform3fv(p["uSunColor"], 1, glm::value_ptr(l.sunColor));
  glUniform3fv(p["uAmbSky"], 1, glm::value_ptr(l.ambientSky));
  glUniform3fv(p["uAmbEquator"], 1, glm::value_ptr(l.ambientEquator));
  glUniform3fv(p["uAmbGround"], 1, glm::value_ptr(l.ambientGround));
  glUniform3f(p["uFog"], l.fog ? 1.0f : 0.0f, l.fogStart, l.fogEnd);
  glUniform3fv(p["uFogColor"], 1, glm::value_ptr(l.fogColor));
  glEnable(GL_DEPTH_TEST);
  // With LEQUAL the later of two surfaces at equal depth wins, which is why the draw order below
  // has to be repeatable.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  // Opaque draws of one mesh with equal materials (the same enemy, crate or
  // rock many times over) go out together as instances of one draw; their
  // order does not matter under the depth test. Blended draws keep theirs.
  std::size_t opaque = 0;
  while (opaque < draws.size() && !draws[opaque].material->transparent()) ++opaque;
  // Grouped by look, the groups in the order their first draw came and each
  // group in its own order, so the frame is drawn the same way every run
  // (surfaces at equal depth keep the same winner) whatever the addresses.
  auto looks = [&](std::size_t a, std::size_t b) {
    // This order only brings likely partners together. Clip, texture scale and texture offset are
    // left out of it, so SameLook still decides what may share a draw.
    const MeshDraw& x = draws[a];
    const MeshDraw& y = draws[b];
    const Material& m = *x.material;
    const Material& n = *y.material;
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    if (m.mainTexture != n.mainTexture) return m.mainTexture < n.mainTexture;
    if (m.shader != n.shader) return m.shader < n.shader;
    const glm::vec4 c(m.color.r, m.color.g, m.color.b, m.color.a), d(n.color.r, n.color.g, n.color.b, n.color.a);
    for (int i = 0; i < 4; ++i)
      if (c[i] != d[i]) return c[i] < d[i];
    return false;
  };
  order_.clear();
  for (std::size_t i = 0; i < draws.size(); ++i) order_.push_back(i);
  const auto opaqueEnd = order_.begin() + static_cast<std::ptrdiff_t>(opaque);
  // Ties fall back to the index, so the first entry of each run of equal looks is its earliest
  // draw, and that index names the group.
  std::sort(order_.begin(), opaqueEnd, [&](std::size_t a, std::size_t b) { return looks(a, b) || (!looks(b, a) && a < b); });
  groupOf_.assign(draws.size(), 0);
  for (std::size_t i = 0; i < opaque; ++i)
    groupOf_[order_[i]] = i > 0 && !looks(order_[i - 1], order_[i]) ? groupOf_[order_[i - 1]] : order_[i];
  // Take draws 0 to 3 with looks A, B, A, B where B sorts first. The first sort gives 1 3 0 2, the
  // groups become 0 1 0 1, and this second sort gives 0 2 1 3. Blended entries lie past opaqueEnd
  // and stay in place.
  std::sort(order_.begin(), opaqueEnd, [&](std::size_t a, std::size_t b) {
    return groupOf_[a] != groupOf_[b] ? groupOf_[a] < groupOf_[b] : a < b;
  });
  for (std::size_t at = 0; at < order_.size();) {
    const MeshDraw& d = draws[order_[at]];
    // A blended draw keeps a count of 1. An opaque group larger than kInstances goes out in
    // several draws.
    std::size_t count = 1;
    if (at < opaque)
      while (at + count < opaque && count < kInstances && SameLook(d, draws[order_[at + count]])) ++count;
    const std::size_t first = at;
    // Advanced before the checks below, since each continue would otherwise repeat the same batch
    // forever.
    at += count;
    const Mesh& mesh = *d.mesh;
    if (mesh.vertices.empty() || mesh.triangles.empty()) continue;
    // Every draw is cut to its own rectangle: the camera's viewport, or
    // the part of it the mesh is clipped to.
    const Rect cut = d.clip ? d.clip->Intersect(pass.pixelRect) : pass.pixelRect;
    // Anything under half a pixel would round to a scissor box of zero size.
    if (cut.width < 0.5f || cut.height < 0.5f) continue;
    auto* gm = static_cast<GlMesh*>(mesh.gpu.get());
    // The buffers are rebuilt when the mesh has a new version, or when they came from another
    // backend or a context that is gone.
    if (!gm || gm->owner != this || gm->context.expired() || gm->version != mesh.version) {
      auto made = std::make_shared<GlMesh>();
      made->context = alive_;
      made->owner = this;
      made->version = mesh.version;
      struct V {
        glm::vec3 p, n;
        glm::vec2 t;
      };
      // Positions, normals and texture coordinates are interleaved into one buffer. Vertices
      // without a normal get one pointing up, and those without a coordinate get (0, 0), so short
      // arrays are never read past their end.
      std::vector<V> verts(mesh.vertices.size());
      for (std::size_t i = 0; i < verts.size(); ++i)
        verts[i] = {mesh.vertices[i], i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0),
                    i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f)};
      glGenVertexArrays(1, &made->vao);
      glGenBuffers(1, &made->vbo);
      glGenBuffers(1, &made->ebo);
      glBindVertexArray(made->vao);
      glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(V)), verts.data(), GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->ebo);
      // Indices take 4 bytes each, matching GL_UNSIGNED_INT in the draw call.
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * 4), mesh.triangles.data(),
                   GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, p)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, n)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, t)));
      made->count = static_cast<GLsizei>(mesh.triangles.size());
      mesh.gpu = made;
      gm = made.get();
    }
    const Material& m = *d.material;
    const bool blend = m.transparent();
    if (blend) {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
      // 0.75. Depth writes are off so that a see-through surface does not hide what is drawn after
      // it.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    for (std::size_t k = 0; k < count; ++k) {
      const glm::mat4& model = draws[order_[first + k]].model;
      models_[k] = model;
      // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
      // scale of (2, 1, 1) halves a normal's x. The shader normalises the result, so its length
      // does not matter. Slot k must hold the same draw in both arrays, because gl_InstanceID
      // indexes them together.
      normals_[k] = glm::transpose(glm::inverse(glm::mat3(model)));
    }
    glUniformMatrix4fv(p["uModels"], static_cast<GLsizei>(count), GL_FALSE, glm::value_ptr(models_[0]));
    glUniformMatrix3fv(p["uNormalMats"], static_cast<GLsizei>(count), GL_FALSE, glm::value_ptr(normals_[0]));
    glUniform4f(p["uUvST"], m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    glUniform4fv(p["uColor"], 1, &m.color.r);
    glUniform1i(p["uLit"], m.shader == ShaderKind::Unlit ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, TextureFor({m.mainTexture, nullptr}));
    glBindVertexArray(gm->vao);
    glScissor(static_cast<GLint>(cut.x + 0.5f), static_cast<GLint>(cut.y + 0.5f), static_cast<GLsizei>(cut.width + 0.5f),
              static_cast<GLsizei>(cut.height + 0.5f));
    glDrawElementsInstanced(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    // Counts triangles over all instances: 36 indices drawn 10 times make 120.
    CountDraw(static_cast<std::int64_t>(gm->count / 3) * static_cast<std::int64_t>(count));
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

// Draws the batch's commands in their given order. Quads do not write depth, so that order alone
// settles how they overlap, while depthTest lets meshes already drawn hide them. A null fog
// switches fog off, as does a lighting record whose fog flag is unset.
void GlBackend::DrawQuads(const QuadBatch& batch, const glm::mat4& viewProjection, bool depthTest, const FrameLighting* fog,
                          const glm::mat4& view) {
  if (batch.empty()) return;
  Program& p = *unlit_;
  glUseProgram(p.id);
  glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(p["uView"], 1, GL_FALSE, glm::value_ptr(view));
  if (fog)
    glUniform3f(p["uFog"], fog->fog ? 1.0f : 0.0f, fog->fogStart, fog->fogEnd);
  else
    glUniform3f(p["uFog"], 0.0f, 0.0f, 1.0f);
  if (fog) glUniform3fv(p["uFogColor"], 1, glm::value_ptr(fog->fogColor));
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // Handing over the whole buffer anew lets the driver supply fresh memory instead of waiting for
  // draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(QuadVertex)), batch.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * 4), batch.indices.data(), GL_STREAM_DRAW);
  for (const auto& c : batch.commands) {
    if (c.indexCount == 0) continue;
    if (c.clipped) {
      // An empty clip hides the command entirely.
      if (c.clip.width <= 0 || c.clip.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y), static_cast<GLsizei>(c.clip.width + 0.5f),
                static_cast<GLsizei>(c.clip.height + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Additive blending adds colour weighted by source alpha and leaves the target's alpha as it
    // was.
    if (c.blend == BlendMode::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(p["uAdditive"], c.blend == BlendMode::Additive ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(c.source));
    // The last argument is a byte offset into the bound element buffer: firstIndex 6 starts at
    // byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * 4));
    CountDraw(static_cast<std::int64_t>(c.indexCount / 3));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Depth writes go back on here because later depth clears depend on them.
  glDepthMask(GL_TRUE);
}

void GlBackend::BeginOverlay(glm::ivec2 screen) {
  // The last camera may have left a texture bound or a smaller viewport, so both are set back to
  // the full screen.
  BindTarget(nullptr);
  glViewport(0, 0, screen.x, screen.y);
}

void GlBackend::EndFrame() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Without a present_ rectangle the picture is copied at its own size to the window's lower left
  // corner.
  PixelRect to{{0, 0}, screenFboSize_};
  if (present_.size.x > 0 && present_.size.y > 0) {
    to = present_;
    // The bars beside a letterboxed picture.
    const glm::ivec2 window = screenSize();
    // The scissor box would cut both this clear and the copy below.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, window.x, window.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Equal sizes copy pixel for pixel; a scaled copy is smoothed.
  const GLenum filter = to.size == screenFboSize_ ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, screenFboSize_.x, screenFboSize_.y, to.origin.x, to.origin.y, to.origin.x + to.size.x,
                    to.origin.y + to.size.y, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Skipping the swap still leaves a readable frame, since ReadPixels takes it from screenFbo_ and
  // not from the window.
  if (presents_) SDL_GL_SwapWindow(window_);
  FinishFrameCounts();
  frameReady_ = true;
  // Done after the frame's draws, while the context BeginFrame made current is still in use.
  SweepTextures();
}

namespace {
bool ReadFramebuffer(GLuint fbo, int w, int h, std::vector<std::uint8_t>& rgba, bool opaque) {
  if (!fbo || w <= 0 || h <= 0) return false;
  // The threaded software rasteriser can still be drawing the frame.
  glFinish();
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(raw.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // GL returns the bottom row first, so rows are copied in reverse: with h = 3, output row 0 comes
  // from raw row 2.
  for (int y = 0; y < h; ++y) std::memcpy(&rgba[y * row], &raw[(h - 1 - y) * row], row);
  if (opaque)
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}
}  // namespace

bool GlBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  // False from BeginFrame until EndFrame, so a half-drawn frame is not handed out.
  if (!frameReady_) return false;
  MakeCurrent();
  width = screenFboSize_.x;
  height = screenFboSize_.y;
  // Blending can leave alpha below 1 in the screen buffer, so the copy is forced opaque.
  return ReadFramebuffer(screenFbo_, width, height, rgba, true);
}

bool GlBackend::ReadPixels(const RenderTexture& texture, std::vector<std::uint8_t>& rgba, int& width, int& height) {
  auto* t = static_cast<Target*>(texture.gpu.get());
  // Only a target this backend has already made can be read; none is created here, so a render
  // texture not yet used by it returns false. Alpha is passed on as drawn.
  if (!t || t->owner != this || t->context.expired()) return false;
  MakeCurrent();
  width = t->width;
  height = t->height;
  return ReadFramebuffer(t->fbo, width, height, rgba, false);
}

}  // namespace eng
