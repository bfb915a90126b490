#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace eng {

enum class LightType { Directional, Point };

// A light. The renderer lights with one directional sun (shining along the
// light's forward axis) plus the ambient light; point lights are kept for
// content but not drawn.
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;

  // The sun the frame is lit by: RenderSettings::sun, else the first enabled directional light.
  static Light* Sun();

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
};

}  // namespace eng
