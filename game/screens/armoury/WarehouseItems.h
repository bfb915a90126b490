#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace qb {

struct Struct_Skin;
struct Struct_Weapons;

// One owned weapon on the armoury's weapon carousel: its model on a stand,
// placed as the weapon row says, with a shadow below. Made by WarehouseView
// from its item template when the player first owns the weapon, and kept
// for the life of the screen.
class Warehouse_Item_Weapon : public eng::Component {
 public:
  static constexpr const char* s_WaeponPath = "Prefabs/Weapons/";

  eng::Ref<eng::Transform> modelRoot;
  eng::Ref<eng::GameObject> shadow;
  int config_id = 0;

  void Init(const Struct_Weapons& row);
  // Shows or hides the model and its shadow; the item keeps its cell.
  void SetActive(bool active);
  eng::GameObject* model() const { return model_.get(); }

 private:
  eng::Ref<eng::GameObject> model_;
};

// One owned skin on the armoury's skin carousel: the soldier in that skin.
// Made and kept like the weapon items.
class Warehouse_Item_Skin : public eng::Component {
 public:
  static constexpr const char* s_SkinPath = "Prefabs/PlayerShow/";

  eng::Ref<eng::Transform> modelRoot;
  int config_id = 0;

  void Init(const Struct_Skin& row);
  eng::GameObject* model() const { return model_.get(); }

 private:
  eng::Ref<eng::GameObject> model_;
};

}  // namespace qb
