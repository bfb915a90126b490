#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace qb {

// Puts the profile's chosen skin model on a body holder. On the third-person
// body and the display screens' models.
class LoadSkin : public eng::Component {
 public:
  float m_Scale = 1;
  int skinID = 0;
  eng::Ref<eng::GameObject> curSkinModel;

  void Awake() override;
  void OnEnable() override;

  void LoadSkinModel();
};

}  // namespace qb
