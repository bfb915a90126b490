/*
 * Creates textures from encoded bytes, files or a single colour, and cuts an atlas image into
 * sprites. All textures hold four bytes per pixel in red, green, blue, alpha order. LoadAtlas
 * reads a JSON index, loads the image it names through Texture2D::FromFile and gives its sprites
 * that one shared texture. The image decoder is compiled into this source, for PNG and JPEG only.
 */
#include "engine/assets/Asset.h"

#include "engine/core/Content.h"
#include "engine/core/JsonRead.h"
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
  // The final 4 makes the decoder return four channels whatever the image holds, which the copy
  // size below depends on.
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
  // Copied before the decoder's buffer is freed. The cast comes first so the product is computed
  // as size_t, not int.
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

// `rgba` has red in its top byte: 0xFF8000FF fills each pixel with 255, 128, 0, 255.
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

// Gives left, top, right and bottom as fractions of the texture, not a size. On a 256 by 128
// texture, the rect (64, 32, 64, 32) gives (0.25, 0.25, 0.5, 0.5). Without a usable size it covers
// the whole range and avoids dividing by zero.
glm::vec4 Sprite::uv() const {
  if (!texture || texture->width == 0 || texture->height == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

// Checks only that both keys are there; LoadAtlas checks what they hold.
bool IsAtlasIndex(const nlohmann::json& j) { return Json::Find(j, "image") && Json::Find(j, "sprites"); }

// A problem with the index or image returns an empty list, while a bad sprite is logged and
// skipped.
std::vector<std::shared_ptr<Sprite>> LoadAtlas(const std::string& indexFile, std::string* imageName) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  JsonErrors errors(Content::DisplayName(indexFile));
  auto j = Json::ReadFile(indexFile, errors.file());
  if (!j) return sprites;
  if (!IsAtlasIndex(*j)) {
    errors.ErrorAt("", "expected an atlas index {\"image\": ..., \"sprites\": {...}}");
    return sprites;
  }
  std::string imageFile;
  if (!Json::Read((*j)["image"], imageFile, errors)) {
    errors.ErrorAt("/image", errors.TakeProblem(""));
    return sprites;
  }
  // Set as soon as the name is read, so the caller gets it even if the image then fails to load.
  if (imageName) *imageName = imageFile;
  const nlohmann::json& list = (*j)["sprites"];
  if (!list.is_object()) {
    errors.ErrorAt("/sprites", "expected an object of sprite names");
    return sprites;
  }
  // The image path is relative to the index's own folder.
  std::filesystem::path image = std::filesystem::path(indexFile).parent_path() / imageFile;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(image, ec)) {
    errors.ErrorAt("/image", "no image \"" + imageFile + "\" beside the index");
    return sprites;
  }
  auto texture = Texture2D::FromFile(image.string());
  if (!texture) return sprites;
  for (auto it = list.begin(); it != list.end(); ++it) {
    const auto& s = it.value();
    const std::string at = "/sprites/" + it.key();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = it.key();
    sprite->texture = texture;
    // A rectangle is needed; a bad border is reported and left at none.
    auto read4 = [&](const char* key, glm::vec4& out) {
      const nlohmann::json* a = Json::Find(s, key);
      if (!a) return false;
      glm::vec4 v;
      bool ok = a->is_array() && a->size() == 4;
      for (int i = 0; ok && i < 4; ++i) ok = Json::Read((*a)[i], v[i], errors);
      // Takes away any problem a failed read left behind, so only the message below, with the
      // sprite's own path, is logged.
      errors.TakeProblem("");
      if (!ok) {
        errors.ErrorAt(at + "/" + key, "expected [x, y, w, h] in pixels");
        return false;
      }
      // Written only when all four numbers were read, so a failure leaves the old value whole.
      out = v;
      return true;
    };
    if (!s.is_object()) {
      errors.ErrorAt(at, "expected an object with \"rect\": [x, y, w, h]");
      continue;
    }
    if (!Json::Find(s, "rect")) {
      errors.ErrorAt(at, "needs \"rect\": [x, y, w, h]");
      continue;
    }
    if (!read4("rect", sprite->rect)) continue;
    read4("border", sprite->border);
    // Touching the edge is allowed: in an image 256 wide, x 200 with width 56 fits and 57 does
    // not.
    if (sprite->rect.x < 0 || sprite->rect.y < 0 || sprite->rect.z < 0 || sprite->rect.w < 0 ||
        sprite->rect.x + sprite->rect.z > texture->width || sprite->rect.y + sprite->rect.w > texture->height) {
      errors.ErrorAt(at + "/rect", "lies outside the image");
      continue;
    }
    sprites.push_back(std::move(sprite));
  }
  return sprites;
}

}  // namespace eng
