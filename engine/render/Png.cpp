/*
 * Writes RGBA pixels to a PNG file with stb_image_write, whose implementation is compiled here and
 * must be in one source file only.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
  // Widened before multiplying, as int could overflow; 2 × 2 pixels need 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    Log::Error("PNG \"" + path + "\": no pixels to write");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("PNG \"" + path + "\": cannot be written");
    return false;
  }
  return true;
}

}  // namespace eng
