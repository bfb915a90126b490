/*
 * Makes the render components known to the type registry and resource loader, so that data can set
 * their fields by name. RegisterRenderComponents does the work once, tying each field name to a
 * member. Enum values are read by the FieldTraits defined here, which hold the name tables and
 * leave the matching to LoadEnumField. Three Camera fields bring their own loading lambda, because
 * their JSON takes a different form from the member, and ParticleSystem also exposes methods that
 * can be called by name.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/EnumField.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

bool FieldTraits<CameraClearFlags>::Load(CameraClearFlags& v, const nlohmann::json& j, LoadContext&) {
  // A new enumerator needs a row here before data can name it. The table is static, so it is built
  // once and not on each load.
  static const std::pair<const char*, CameraClearFlags> names[] = {{"Skybox", CameraClearFlags::Skybox},
                                                                   {"SolidColor", CameraClearFlags::SolidColor},
                                                                   {"Depth", CameraClearFlags::Depth},
                                                                   {"Nothing", CameraClearFlags::Nothing}};
  return LoadEnumField(v, j, names);
}
bool FieldTraits<LightType>::Load(LightType& v, const nlohmann::json& j, LoadContext&) {
  static const std::pair<const char*, LightType> names[] = {{"Directional", LightType::Directional}, {"Point", LightType::Point}};
  return LoadEnumField(v, j, names);
}
bool FieldTraits<ParticleShape>::Load(ParticleShape& v, const nlohmann::json& j, LoadContext&) {
  static const std::pair<const char*, ParticleShape> names[] = {{"Point", ParticleShape::Point},
                                                                {"Sphere", ParticleShape::Sphere},
                                                                {"Hemisphere", ParticleShape::Hemisphere},
                                                                {"Cone", ParticleShape::Cone},
                                                                {"Box", ParticleShape::Box}};
  return LoadEnumField(v, j, names);
}
bool FieldTraits<SimulationSpace>::Load(SimulationSpace& v, const nlohmann::json& j, LoadContext&) {
  static const std::pair<const char*, SimulationSpace> names[] = {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}};
  return LoadEnumField(v, j, names);
}
bool FieldTraits<ParticleStopAction>::Load(ParticleStopAction& v, const nlohmann::json& j, LoadContext&) {
  static const std::pair<const char*, ParticleStopAction> names[] = {
      {"None", ParticleStopAction::None}, {"Disable", ParticleStopAction::Disable}, {"Destroy", ParticleStopAction::Destroy}};
  return LoadEnumField(v, j, names);
}
// QuadBatch uses this same enum, so a loaded value can be handed to a batch without translation.
bool FieldTraits<BlendMode>::Load(BlendMode& v, const nlohmann::json& j, LoadContext&) {
  static const std::pair<const char*, BlendMode> names[] = {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}};
  return LoadEnumField(v, j, names);
}

// Tries the JSON forms in turn and writes `mask` only on success, so a false return leaves the
// caller's old value in place.
bool LoadLayerMask(std::uint32_t& mask, const nlohmann::json& j) {
  if (j.is_number_integer()) {
    // Read as a wide signed number and then cut to 32 bits, so -1 sets all 32 bits (0xFFFFFFFF)
    // and 5 selects layers 0 and 2.
    mask = static_cast<std::uint32_t>(j.get<long long>());
    return true;
  }
  if (j.is_string()) {
    if (j == "Everything") {
      mask = LayerMask::Everything;
      return true;
    }
    if (j == "Nothing") {
      mask = 0;
      return true;
    }
    // A lone layer name is refused as a plain string; it has to stand in a list, even a list of
    // one.
    return false;
  }
  if (!j.is_array()) return false;
  // An empty list passes the loop untouched and gives 0, the same as "Nothing".
  std::uint32_t m = 0;
  for (const auto& item : j) {
    // An entry that is neither an integer nor a string becomes -1, so the range check below
    // refuses it and the whole list with it.
    int layer = item.is_number_integer() ? item.get<int>() : item.is_string() ? LayerMask::NameToLayer(item.get<std::string>()) : -1;
    if (layer < 0 || layer > 31) return false;
    // The list [0, 3] gives 1 | 8 = 9. Naming a layer twice sets the same bit again and changes
    // nothing. The range check above keeps the shift inside 32 bits, and the unsigned 1 lets it
    // reach bit 31.
    m |= 1u << layer;
  }
  mask = m;
  return true;
}

void RegisterRenderComponents() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a later call, even one made during registration, returns at
  // once and nothing is registered twice.
  done = true;
  Resources::RegisterLoader<Mesh>({".mesh"}, [](const std::filesystem::path& f) { return Mesh::FromFile(f.string()); });
  Resources::RegisterLoader<Material>({".mat"}, [](const std::filesystem::path& f) { return Material::FromFile(f.string()); });

  auto& registry = TypeRegistry::Get();
  {
    auto b = registry.Register<Camera>("Camera");
    // The strings are part of the data format. A C++ member can be renamed freely, but a changed
    // string no longer matches data already written with the old one.
    b.Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);
    {
      // The member is a bare 32-bit number, so this loader is supplied to accept layer names and
      // the word forms as well.
      b.Field("cullingMask", &Camera::cullingMask, [](Camera& c, const nlohmann::json& j, LoadContext&) { return LoadLayerMask(c.cullingMask, j); });
      b.Field("rect", &Camera::rect, [](Camera& c, const nlohmann::json& j, LoadContext& ctx) {
        // Read into a local first, so a failed load leaves the camera's rect as it was. The four
        // numbers go into the Rect in the order written.
        glm::vec4 r;
        if (!FieldTraits<glm::vec4>::Load(r, j, ctx)) return false;
        c.rect = {r.x, r.y, r.z, r.w};
        return true;
      });
      // {"width": w, "height": h, "depth": 24}: a texture of the camera's own.
      b.Field("targetTexture", &Camera::targetTexture, [](Camera& c, const nlohmann::json& j, LoadContext& ctx) {
        // An explicit null is a valid value, not an error. It drops only this camera's share of
        // the texture.
        if (j.is_null()) {
          c.targetTexture.reset();
          return true;
        }
        // Sizes a GPU can hold; anything else is refused rather than allocated.
        int width = 0, height = 0, depth = 24;
        // Width and height are required; depth is optional and stays 24 when left out. The order
        // of the tests below matters: the pointers are checked before they are read through, and
        // the ranges are tested only after the reads succeed. {"width": 512, "height": 256} gives
        // a 512 by 256 texture with depth 24, while a width of 0 or 9000 is refused.
        const nlohmann::json *w = Json::Find(j, "width"), *h = Json::Find(j, "height"), *d = Json::Find(j, "depth");
        if (!w || !h || !Json::Read(*w, width, ctx) || !Json::Read(*h, height, ctx) || (d && !Json::Read(*d, depth, ctx)) ||
            width < 1 || height < 1 || width > 8192 || height > 8192 || depth < 0 || depth > 32)
          return ctx.Expected("{\"width\": 1-8192, \"height\": 1-8192, \"depth\": 0-32}");
        // Reached only after the checks pass, so a refused value keeps the old texture. Each load
        // makes a new one, so two cameras with equal sizes do not share an image.
        c.targetTexture = std::make_shared<RenderTexture>(width, height, depth);
        return true;
      });
    }
  }
  registry.Register<Light>("Light").Field("type", &Light::type).Field("color", &Light::color).Field("intensity", &Light::intensity);
  registry.Register<MeshRenderer>("MeshRenderer").Field("mesh", &MeshRenderer::mesh).Field("material", &MeshRenderer::material_);
  registry.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  {
    auto b = registry.Register<ParticleSystem>("ParticleSystem");
    b.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("boxSize", &ParticleSystem::boxSize)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("blendMode", &ParticleSystem::blendMode)
        .Field("texture", &ParticleSystem::texture)
        .Field("stopAction", &ParticleSystem::stopAction);
    // These entries cast without checking, so they must stay in ParticleSystem's own type, where
    // the component is known to be one. The string argument is ignored.
    auto& methods = b.type().methods;
    methods["Play"] = {[](Component& c, const std::string&) { static_cast<ParticleSystem&>(c).Play(); }};
    methods["Stop"] = {[](Component& c, const std::string&) { static_cast<ParticleSystem&>(c).Stop(); }};
    methods["Clear"] = {[](Component& c, const std::string&) { static_cast<ParticleSystem&>(c).Clear(); }};
  }
  registry.Register<TrailRenderer>("TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("texture", &TrailRenderer::texture);
  // The values land on the component first and reach the static RenderSettings in its Awake. A new
  // setting therefore needs a member in both classes, a row here and a line in Awake.
  registry.Register<SceneRenderSettings>("RenderSettings")
      .Field("ambientSkyColor", &SceneRenderSettings::ambientSkyColor)
      .Field("ambientEquatorColor", &SceneRenderSettings::ambientEquatorColor)
      .Field("ambientGroundColor", &SceneRenderSettings::ambientGroundColor)
      .Field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
      .Field("fog", &SceneRenderSettings::fog)
      .Field("fogColor", &SceneRenderSettings::fogColor)
      .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
      .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
      .Field("skybox", &SceneRenderSettings::skybox)
      .Field("sun", &SceneRenderSettings::sun);
}

}  // namespace eng
