#pragma once

#include "engine/assets/Asset.h"

#include <memory>

namespace eng {

// An image a camera draws into (model previews shown through a RawImage).
// The GL backend makes its framebuffer on first use and remakes it when the
// size changes; headless it is only a size.
class RenderTexture : public Asset {
 public:
  RenderTexture(int width, int height, int depth = 24) : width_(width), height_(height), depth_(depth) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Bits of the depth buffer; 0 for none.
  int depth() const { return depth_; }
  void set_size(int width, int height) {
    width_ = width;
    height_ = height;
  }

  // Frees the GPU copy; it is made again when next drawn into.
  void Release() { gpu.reset(); }
  bool IsCreated() const { return gpu != nullptr; }

  mutable std::shared_ptr<void> gpu;

 private:
  int width_, height_, depth_;
};

}  // namespace eng
