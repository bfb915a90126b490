/*
 * Puts the static RenderSettings back to fixed defaults, and copies a scene's own settings over
 * them when its SceneRenderSettings component wakes.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace eng {

// These numbers repeat the initialisers in the header, so change both together.
void RenderSettings::Reset() {
  ambientSkyColor = {0.55f, 0.6f, 0.7f, 1.0f};
  ambientEquatorColor = {0.4f, 0.4f, 0.4f, 1.0f};
  ambientGroundColor = {0.25f, 0.22f, 0.2f, 1.0f};
  ambientIntensity = 1.0f;
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  skybox.reset();
  sun.reset();
}

void SceneRenderSettings::Awake() {
  RenderSettings::ambientSkyColor = ambientSkyColor;
  RenderSettings::ambientEquatorColor = ambientEquatorColor;
  RenderSettings::ambientGroundColor = ambientGroundColor;
  RenderSettings::ambientIntensity = ambientIntensity;
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  // Shares ownership, so the sky material can outlive the scene's component until Reset or another
  // scene replaces it.
  RenderSettings::skybox = skybox;
  RenderSettings::sun = sun;
}

}  // namespace eng
