#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace eng {

// Base of loaded, shared assets (text, textures, sprites, clips). Game
// objects loaded as templates are not assets of this kind; see Templates.
class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
};

// A CSV, JSON or other text file, or raw bytes.
class TextAsset : public Asset {
 public:
  std::string text;  // the bytes as they are in the file
  const std::string& bytes() const { return text; }
};

// RGBA8 pixels, top row first. Renderers upload it on first use and keep
// their handle in `gpuHandle`.
class Texture2D : public Asset {
 public:
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  mutable std::uint32_t gpuHandle = 0;
  mutable bool gpuDirty = true;

  static std::shared_ptr<Texture2D> FromFile(const std::string& file);
  static std::shared_ptr<Texture2D> FromMemory(const std::string& bytes, const std::string& name);
  static std::shared_ptr<Texture2D> Solid(int width, int height, std::uint32_t rgba);
};

// A rectangle of an atlas texture with a nine-slice border.
class Sprite : public Asset {
 public:
  std::shared_ptr<Texture2D> texture;
  glm::vec4 rect{0.0f};    // x, y, width, height in pixels, y from the top
  glm::vec4 border{0.0f};  // left, bottom, right, top in pixels
  glm::vec2 pivot{0.5f};
  float pixelsPerUnit = 100.0f;

  glm::vec2 size() const { return {rect.z, rect.w}; }
  // Texture coordinates of the rectangle (u0, v0, u1, v1), v from the top.
  glm::vec4 uv() const;
};

// An atlas image plus its JSON index: {"image": "atlas.png", "sprites":
// {"name": {"rect": [x, y, w, h], "border": [l, b, r, t]}}}. A bad sprite is
// logged with its path and left out; `imageName` gets the index's image.
std::vector<std::shared_ptr<Sprite>> LoadAtlas(const std::string& indexFile, std::string* imageName = nullptr);
// Whether parsed JSON is an atlas index (it has "image" and "sprites").
bool IsAtlasIndex(const nlohmann::json& json);

}  // namespace eng
