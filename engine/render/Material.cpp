#include "engine/render/Material.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace eng {

bool Material::ReadJson(const nlohmann::json& j, std::string* error) {
  auto fail = [&](const std::string& key) {
    if (error) *error = key;
    return false;
  };
  if (!j.is_object()) return fail("material");
  LoadContext ctx("material", nullptr);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const auto& v = it.value();
    if (key == "shader") {
      static const std::pair<const char*, ShaderKind> kinds[] = {
          {"Lit", ShaderKind::Lit}, {"Unlit", ShaderKind::Unlit}, {"Transparent", ShaderKind::Transparent}, {"Sky", ShaderKind::Sky}};
      bool found = false;
      for (const auto& [n, k] : kinds)
        if (v.is_string() && v.get<std::string>() == n) {
          shader = k;
          found = true;
        }
      if (!found) return fail(key);
    } else if (key == "color") {
      if (!FieldTraits<Color>::Load(color, v, ctx)) return fail(key);
    } else if (key == "texture") {
      if (!v.is_string()) return fail(key);
      mainTexture = Resources::Load<Texture2D>(v.get<std::string>());
      if (!mainTexture) return fail(key);
    } else if (key == "textureScale") {
      if (!FieldTraits<glm::vec2>::Load(textureScale, v, ctx)) return fail(key);
    } else if (key == "textureOffset") {
      if (!FieldTraits<glm::vec2>::Load(textureOffset, v, ctx)) return fail(key);
    } else if (key == "top") {
      if (!FieldTraits<Color>::Load(skyTop, v, ctx)) return fail(key);
    } else if (key == "horizon") {
      if (!FieldTraits<Color>::Load(skyHorizon, v, ctx)) return fail(key);
    } else if (key == "bottom") {
      if (!FieldTraits<Color>::Load(skyBottom, v, ctx)) return fail(key);
    } else if (key == "exponent") {
      if (!v.is_number() || v.get<float>() <= 0) return fail(key);
      skyExponent = v.get<float>();
    } else if (key == "name") {
      if (!v.is_string()) return fail(key);
      name = v.get<std::string>();
    } else {
      return fail(key);
    }
  }
  return true;
}

std::shared_ptr<Material> Material::FromFile(const std::string& file) {
  auto text = Content::ReadFile(file);
  auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!text || j.is_discarded()) {
    Log::Error(file + ": not a material file");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = std::filesystem::path(file).stem().string();
  std::string bad;
  if (!m->ReadJson(j, &bad)) {
    Log::Error(file + ": " + bad + ": unknown key or wrong value");
    return nullptr;
  }
  return m;
}

bool FieldTraits<Material>::Load(Material& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {
    auto shared = Resources::Load<Material>(j.get<std::string>());
    if (!shared) {
      ctx.Error("material", "no material \"" + j.get<std::string>() + "\"");
      return true;
    }
    v = *shared;
    return true;
  }
  std::string bad;
  if (!v.ReadJson(j, &bad)) {
    ctx.Error("material/" + bad, "unknown key or wrong value");
    return true;
  }
  return true;
}

bool FieldTraits<std::shared_ptr<Material>>::Load(std::shared_ptr<Material>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  auto m = std::make_shared<Material>();
  FieldTraits<Material>::Load(*m, j, ctx);
  v = std::move(m);
  return true;
}

bool FieldTraits<std::shared_ptr<Texture2D>>::Load(std::shared_ptr<Texture2D>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) return false;
  v = Resources::Load<Texture2D>(j.get<std::string>());
  if (!v) ctx.Error("texture", "no texture \"" + j.get<std::string>() + "\"");
  return true;
}

bool FieldTraits<std::shared_ptr<Sprite>>::Load(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) return false;
  v = Resources::Load<Sprite>(j.get<std::string>());
  if (!v) ctx.Error("sprite", "no sprite \"" + j.get<std::string>() + "\"");
  return true;
}

}  // namespace eng
