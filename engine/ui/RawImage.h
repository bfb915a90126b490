#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace eng {

// Shows a render texture (a model preview camera's) or a plain texture over
// the rectangle; with neither it is a coloured rectangle (screen backdrops).
class RawImage : public Graphic {
 public:
  std::shared_ptr<RenderTexture> texture;
  std::shared_ptr<Texture2D> texture2D;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void Populate(const UiDrawContext& ctx, QuadBatch& batch) const override;
};

}  // namespace eng
