/*
 * Enabling a sprite lists it in a registry shared by its type; disabling or destroying it removes
 * it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Registry.h"

namespace eng {

void SpriteRenderer::OnEnable() { Registry<SpriteRenderer>::Add(this); }
void SpriteRenderer::OnDisable() { Registry<SpriteRenderer>::Remove(this); }
SpriteRenderer::~SpriteRenderer() { Registry<SpriteRenderer>::Remove(this); }

}  // namespace eng
