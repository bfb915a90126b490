#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (usually from the UI atlas) stretched over the rectangle: whole,
// nine-sliced by its border, or filled part way (bars, radial timers). Without
// a sprite it is a plain coloured rectangle.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
  // corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180:
  // the edge 0 bottom, 1 left, 2 top, 3 right. Radial360: the start 0 bottom,
  // 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float amount);
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Populate(const UiDrawContext& ctx, QuadBatch& batch) const override;

 private:
  friend void RegisterUiComponents();
  void PopulateSliced(const UiDrawContext& ctx, const Rect& r, const glm::vec4& color, QuadBatch& batch) const;
  void PopulateFilled(const UiDrawContext& ctx, const Rect& r, const glm::vec4& color, QuadBatch& batch) const;
  float fillAmount_ = 1.0f;
};

}  // namespace eng
