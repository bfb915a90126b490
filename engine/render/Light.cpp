/*
 * Keeps the light registry in step as lights are enabled, disabled and destroyed, and picks the
 * sun: the configured one while active, else the first directional light registered.
 */
#include "engine/render/Light.h"

#include "engine/render/Registry.h"
#include "engine/render/RenderSettings.h"

namespace eng {

Light* Light::Sun() {
  if (Light* sun = RenderSettings::sun.get(); sun && sun->isActiveAndEnabled()) return sun;
  for (Light* l : Registry<Light>::All())
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

void Light::OnEnable() { Registry<Light>::Add(this); }
void Light::OnDisable() { Registry<Light>::Remove(this); }
Light::~Light() { Registry<Light>::Remove(this); }

}  // namespace eng
