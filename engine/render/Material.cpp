/*
 * Turns JSON into materials, and resource paths into materials, textures and sprites, for template
 * fields and ".mat" files. A file and an inline object both end in ReadJson, which applies the
 * keys one by one onto the values already there, so a bad key costs only its own property.
 * Problems go to the LoadContext passed along. The field loaders treat a missing resource as
 * logged but handled, and keep the failing result for JSON of the wrong type.
 */
#include "engine/render/Material.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace eng {

bool Material::ReadJson(const nlohmann::json& j, LoadContext& errors) {
  if (!j.is_object()) {
    errors.Error("", "expected a material object");
    return false;
  }
  // The context may already hold errors from elsewhere, so success is judged by whether the count
  // grew during this call.
  int problems = errors.errorCount();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const auto& v = it.value();
    // Each key is read into a copy, so a bad one leaves that property at its default.
    bool ok = true;
    // Drops any problem text still pending, so that the report at the end of the loop can't pick
    // up one left by an earlier key.
    errors.TakeProblem("");
    if (key == "shader") {
      static const std::pair<const char*, ShaderKind> kinds[] = {
          {"Lit", ShaderKind::Lit}, {"Unlit", ShaderKind::Unlit}, {"Transparent", ShaderKind::Transparent}, {"Sky", ShaderKind::Sky}};
      ok = false;
      for (const auto& [n, k] : kinds)
        if (v.is_string() && v.get<std::string>() == n) {
          shader = k;
          ok = true;
        }
      if (!ok) errors.Expected("\"Lit\", \"Unlit\", \"Transparent\" or \"Sky\"");
    } else if (key == "color" || key == "top" || key == "horizon" || key == "bottom") {
      Color& target = key == "color" ? color : key == "top" ? skyTop : key == "horizon" ? skyHorizon : skyBottom;
      Color c = target;
      ok = FieldTraits<Color>::Load(c, v, errors);
      if (ok) target = c;
    } else if (key == "texture") {
      std::string path;
      ok = Json::Read(v, path, errors);
      if (ok) {
        auto texture = Resources::TryLoad<Texture2D>(path);
        if (texture) {
          mainTexture = std::move(texture);
        } else {
          // The path itself read well, so ok is still true; the failure is logged here and
          // mainTexture keeps what it had.
          errors.Error(key, "no texture \"" + path + "\"");
          continue;
        }
      }
    } else if (key == "textureScale" || key == "textureOffset") {
      glm::vec2 xy;
      ok = FieldTraits<glm::vec2>::Load(xy, v, errors);
      if (ok) (key == "textureScale" ? textureScale : textureOffset) = xy;
    } else if (key == "exponent") {
      float e = 0;
      // An exponent of 0 or less is refused with its own message, and skyExponent then stays as it
      // was.
      ok = Json::Read(v, e, errors) && (e > 0 || errors.Expected("a number above 0"));
      if (ok) skyExponent = e;
    } else if (key == "name") {
      ok = Json::Read(v, name, errors);
    } else {
      errors.Error(key, "unknown key");
      continue;
    }
    if (!ok) errors.Error(key, errors.TakeProblem("wrong value " + Json::Describe(v)));
  }
  return errors.errorCount() == problems;
}

std::shared_ptr<Material> Material::FromFile(const std::string& file) {
  LoadContext errors(Content::DisplayName(file), nullptr);
  auto j = Json::ReadFile(file, errors.file());
  if (!j) return nullptr;
  if (!j->is_object()) {
    errors.ErrorAt("", "expected a material object");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = std::filesystem::path(file).stem().string();
  // The result is ignored on purpose of the contract: a file with some bad keys still gives a
  // material, with those properties at their defaults.
  m->ReadJson(*j, errors);
  return m;
}

bool FieldTraits<Material>::Load(Material& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {
    auto shared = Resources::TryLoad<Material>(j.get<std::string>());
    if (!shared) {
      // Missing here; a material file that is there but unusable has said why itself.
      if (!Content::Resolve(j.get<std::string>(), {".mat"})) ctx.Error("", "no material \"" + j.get<std::string>() + "\"");
      return true;
    }
    // Copies the loaded material, so later changes to v leave the shared resource alone; the
    // texture is still shared through its pointer.
    v = *shared;
    return true;
  }
  if (!j.is_object()) return ctx.Expected("a material object or a \".mat\" resource path");
  v.ReadJson(j, ctx);
  return true;
}

bool FieldTraits<std::shared_ptr<Material>>::Load(std::shared_ptr<Material>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  // Makes a fresh material each time, even for a resource path. A path that names no material is
  // logged and leaves v holding a default one, not null.
  auto m = std::make_shared<Material>();
  if (!FieldTraits<Material>::Load(*m, j, ctx)) return false;
  v = std::move(m);
  return true;
}

bool FieldTraits<std::shared_ptr<Texture2D>>::Load(std::shared_ptr<Texture2D>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) return ctx.Expected("a texture's resource path");
  // Assigned before the check, so a path that can't be loaded clears the field instead of keeping
  // the old texture.
  v = Resources::TryLoad<Texture2D>(j.get<std::string>());
  if (!v) ctx.Error("", "no texture \"" + j.get<std::string>() + "\"");
  return true;
}

bool FieldTraits<std::shared_ptr<Sprite>>::Load(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) return ctx.Expected("a sprite's resource path");
  v = Resources::TryLoad<Sprite>(j.get<std::string>());
  if (!v) ctx.Error("", "no sprite \"" + j.get<std::string>() + "\"");
  return true;
}

}  // namespace eng
