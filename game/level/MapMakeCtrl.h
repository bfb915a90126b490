#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qb {

class MapMakePlayerMove;

// The level designers' path preview: walks `move` along the pieces of the
// preview scene without fights, to check a path. Lives in the preview scene.
class MapMakeCtrl : public eng::Component {
 public:
  eng::Ref<MapMakePlayerMove> move;

  void Start() override;
  void Update() override;

  // Back to normal speed (a button of the preview).
  void OnClickStopTimeScale();
};

// Registers the path preview's two components.
void RegisterMapMakeComponents();

}  // namespace qb
