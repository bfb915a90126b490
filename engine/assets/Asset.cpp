#include "engine/assets/Asset.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace eng {

std::shared_ptr<Texture2D> Texture2D::FromMemory(const std::string& bytes, const std::string& name) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    Log::Error(name + ": not a readable image (" + stbi_failure_reason() + ")");
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>();
  tex->name = name;
  tex->width = w;
  tex->height = h;
  tex->pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return tex;
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& file) {
  auto bytes = Content::ReadFile(file);
  if (!bytes) {
    Log::Error(file + ": cannot be read");
    return nullptr;
  }
  return FromMemory(*bytes, std::filesystem::path(file).stem().string());
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, std::uint32_t rgba) {
  auto tex = std::make_shared<Texture2D>();
  tex->width = width;
  tex->height = height;
  tex->pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < tex->pixels.size(); i += 4) {
    tex->pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
    tex->pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    tex->pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    tex->pixels[i + 3] = static_cast<std::uint8_t>(rgba);
  }
  return tex;
}

glm::vec4 Sprite::uv() const {
  if (!texture || texture->width == 0 || texture->height == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

std::vector<std::shared_ptr<Sprite>> LoadAtlas(const std::string& indexFile) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  auto text = Content::ReadFile(indexFile);
  if (!text) {
    Log::Error(indexFile + ": cannot be read");
    return sprites;
  }
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("image") || !j["image"].is_string() ||
      !j.contains("sprites") || !j["sprites"].is_object()) {
    Log::Error(indexFile + ": not an atlas index (needs \"image\" and \"sprites\")");
    return sprites;
  }
  std::filesystem::path image = std::filesystem::path(indexFile).parent_path() / j["image"].get<std::string>();
  auto texture = Texture2D::FromFile(image.string());
  if (!texture) return sprites;
  for (auto it = j["sprites"].begin(); it != j["sprites"].end(); ++it) {
    const auto& s = it.value();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = it.key();
    sprite->texture = texture;
    auto read4 = [&](const char* key, glm::vec4& out) {
      if (!s.contains(key)) return true;
      const auto& a = s[key];
      if (!a.is_array() || a.size() != 4) return false;
      for (int i = 0; i < 4; ++i) {
        if (!a[i].is_number()) return false;
        out[i] = a[i].get<float>();
      }
      return true;
    };
    if (!s.is_object() || !s.contains("rect") || !read4("rect", sprite->rect) || !read4("border", sprite->border)) {
      Log::Error(indexFile + ": sprites/" + it.key() + ": needs \"rect\": [x, y, w, h]");
      continue;
    }
    if (sprite->rect.x < 0 || sprite->rect.y < 0 || sprite->rect.x + sprite->rect.z > texture->width ||
        sprite->rect.y + sprite->rect.w > texture->height) {
      Log::Error(indexFile + ": sprites/" + it.key() + ": rect lies outside the image");
      continue;
    }
    sprites.push_back(std::move(sprite));
  }
  return sprites;
}

}  // namespace eng
