/*
 * Pairs the game's layer numbers with text names in the engine's layer table, one call per pair.
 */
#include "game/core/events/Layers.h"

#include "engine/core/Layers.h"

namespace qb {

void RegisterGameLayers() {
  eng::LayerMask::SetLayerName(GameLayer::Enemy, Layers::Enemy);
  eng::LayerMask::SetLayerName(GameLayer::Hostage, Layers::Hostage);
  eng::LayerMask::SetLayerName(GameLayer::Exploder, Layers::Exploder);
  eng::LayerMask::SetLayerName(GameLayer::Model, "Model");
  eng::LayerMask::SetLayerName(GameLayer::GUI, "GUI");
  eng::LayerMask::SetLayerName(GameLayer::PlayerModel, "PlayerModel");
  // Layer 16 is passed a second time, after "PlayerModel", with its number spelled out as the
  // name.
  eng::LayerMask::SetLayerName(GameLayer::PlayerModel, "Layer16");
}

}  // namespace qb
