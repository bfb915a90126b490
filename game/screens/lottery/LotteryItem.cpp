/*
 * Fills one slot of the lottery wheel from a table row and switches its highlight. InitData
 * chooses between a flat icon and a 3D model by the row's type and hides the one not in use, so a
 * slot can be given another prize later. PlaceLotteryModel is shared with the lottery screen,
 * which uses it for the won prize.
 */
#include "game/screens/lottery/LotteryItem.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Layers.h"
#include "game/core/events/Paths.h"
#include "game/screens/sign/RewardModelCamera.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace qb {

eng::GameObject* PlaceLotteryModel(const std::string& path, eng::Transform* parent) {
  ResourceMgr* resources = ResourceMgr::Instance();
  eng::GameObject* original = resources ? resources->LoadPrefabAsset(path) : eng::Resources::Load<eng::GameObject>(path);
  if (!original) {
    eng::Log::Warning("没有找到预制体" + path);
    return nullptr;
  }
  eng::GameObject* model = eng::Instantiate(original, parent);
  // The whole hierarchy is moved to the layer, since setting the root alone would leave the
  // model's child parts on their old one.
  SetLayerRecursively(model->transform(), GameLayer::Model);
  return model;
}

void LotteryItem::Awake() { normalColor = eng::Color::FromHex("#7CA5FF").value_or(eng::Color::White()); }

void LotteryItem::InitData(const Struct_roulette* row) {
  // A null row is stored too, and the slot keeps its old look; the lottery screen then finds no
  // prize here.
  data = row;
  if (!row) return;
  if (eng::Text* caption = rewardName.get()) caption->set_text(row->name);
  const auto kind = static_cast<LotteryPrize>(row->type);
  if (kind == LotteryPrize::Gold || kind == LotteryPrize::Diamond) {
    if (eng::Image* picture = icon.get()) {
      picture->gameObject()->SetActive(true);
      if (ResourceMgr* resources = ResourceMgr::Instance()) picture->sprite = resources->GetSprite(row->skinid);
      picture->SetNativeSize();
    }
    // The model is hidden, not destroyed; it goes when the slot next receives a weapon or skin.
    if (modelRoot) modelRoot->gameObject()->SetActive(false);
    return;
  }
  // A row of another type changes the caption and nothing else.
  if (kind != LotteryPrize::Weapon && kind != LotteryPrize::Skin) return;
  eng::Transform* root = modelRoot.get();
  if (!root) return;
  // A slot that changes prize shows only the new one (the first model it
  // held would otherwise stay beside it).
  if (model_) eng::Destroy(model_.get());
  if (kind == LotteryPrize::Skin) {
    model_ = PlaceLotteryModel(std::string(Paths::EnemyPath) + row->model, root);
    if (eng::GameObject* model = model_.get()) {
      eng::Transform* t = model->transform();
      // Skins are lowered, shrunk to 0.6 and turned half round, whereas weapons below get just a
      // quarter turn. glm::quat takes Euler angles in radians, hence the conversion.
      t->set_localPosition({0.0f, -0.86f, 0.0f});
      t->set_localScale(glm::vec3(0.6f));
      t->set_localRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
    }
  } else {
    model_ = PlaceLotteryModel(std::string(Paths::WeaponPath) + row->model, root);
    if (eng::GameObject* model = model_.get())
      model->transform()->set_localRotation(glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))));
  }
  if (eng::Image* picture = icon.get()) picture->gameObject()->SetActive(false);
  root->gameObject()->SetActive(true);
}

void LotteryItem::UpdateSelectedState(bool isSelect) {
  if (selectBg) selectBg->SetActive(isSelect);
  // The unselected colour is the one set in Awake; if its hex text failed to parse, both states
  // are white.
  if (eng::Text* caption = rewardName.get()) caption->set_color(isSelect ? eng::Color::White() : normalColor);
}

}  // namespace qb
