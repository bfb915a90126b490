#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace eng {

class Light;
class Material;

// The scene's light and atmosphere: ambient light from three directions
// (sky above, equator, ground below), linear distance fog, the sky material
// and the sun. A scene sets them through its SceneRenderSettings object;
// screens switch the fog off and the home screen retints the ambient light.
class RenderSettings {
 public:
  static inline Color ambientSkyColor{0.55f, 0.6f, 0.7f, 1.0f};
  static inline Color ambientEquatorColor{0.4f, 0.4f, 0.4f, 1.0f};
  static inline Color ambientGroundColor{0.25f, 0.22f, 0.2f, 1.0f};
  static inline float ambientIntensity = 1.0f;
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogStartDistance = 0.0f;
  static inline float fogEndDistance = 300.0f;
  static inline std::shared_ptr<Material> skybox;
  // The directional light the lit shader uses; the first enabled directional light when unset.
  static inline Ref<Light> sun;

  // Back to the defaults above (tests, scene changes).
  static void Reset();
};

// The component a scene carries to set RenderSettings when it loads (type
// name "RenderSettings"). Fields are read at creation; changing them later
// does nothing, change RenderSettings instead.
class SceneRenderSettings : public Component {
 public:
  Color ambientSkyColor = RenderSettings::ambientSkyColor;
  Color ambientEquatorColor = RenderSettings::ambientEquatorColor;
  Color ambientGroundColor = RenderSettings::ambientGroundColor;
  float ambientIntensity = 1.0f;
  bool fog = false;
  Color fogColor = RenderSettings::fogColor;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  std::shared_ptr<Material> skybox;
  Ref<Light> sun;

  void Awake() override;
};

}  // namespace eng
