/*
 * Builds the model of one carousel cell from its table row, through ParseTriple and PlaceModel.
 * The item owns that model and replaces it when Init runs again.
 */
#include "game/screens/armoury/WarehouseItems.h"

#include "game/config/Tables.h"
#include "game/core/events/Layers.h"
#include "game/screens/armoury/ArmouryModels.h"

namespace qb {

void Warehouse_Item_Weapon::Init(const Struct_Weapons& row) {
  // WarehouseView passes config_id on as a table position, so a row's id has to equal its position
  // in the table.
  config_id = static_cast<int>(row.weapon_id);
  if (model_) eng::Destroy(model_.get());
  model_ = modelRoot ? PlaceModel(std::string(s_WaeponPath) + row.prefab_name, modelRoot.get(), row.warehouse_scale,
                                  ParseTriple(row.warehouse_position), ParseTriple(row.warehouse_roration),
                                  GameLayer::Model)
                     : nullptr;
}

void Warehouse_Item_Weapon::SetActive(bool active) {
  if (shadow) shadow->SetActive(active);
  if (model_) model_->SetActive(active);
}

void Warehouse_Item_Skin::Init(const Struct_Skin& row) {
  config_id = static_cast<int>(row.id);
  if (model_) eng::Destroy(model_.get());
  // Without a modelRoot, or when the template is missing, model_ is null, and users of model()
  // have to check for that.
  model_ = modelRoot ? PlaceModel(std::string(s_SkinPath) + row.prefab_name, modelRoot.get(), row.scale,
                                  ParseTriple(row.position), ParseTriple(row.roration), GameLayer::Model)
                     : nullptr;
}

}  // namespace qb
