/*
 * Instantiates the model of the profile's current skin under this transform, scaled by m_Scale.
 * Awake loads it, and OnEnable loads again only when the profile's skin id has changed since.
 */
#include "game/player/LoadSkin.h"

#include "game/config/Tables.h"
#include "game/core/events/Paths.h"
#include "game/player/PlayerPrefabs.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace qb {

void LoadSkin::Awake() { LoadSkinModel(); }

void LoadSkin::OnEnable() {
  if (curSkinModel && PlayerData::Instance().my_GameData.NowSkinId != skinID) LoadSkinModel();
}

void LoadSkin::LoadSkinModel() {
  skinID = PlayerData::Instance().my_GameData.NowSkinId;
  if (curSkinModel) eng::Destroy(curSkinModel.get());
  curSkinModel = nullptr;
  // A negative id is caught before the cast, which would turn it into a huge index. An id without
  // a row leaves the holder empty.
  const Struct_Skin* row = skinID >= 0 ? Struct_Skin::Row(static_cast<std::size_t>(skinID)) : nullptr;
  if (!row) return;
  eng::GameObject* prefab = LoadPlayerPrefab(std::string(Paths::PlayerSkinPath) + row->prefab_name);
  if (!prefab) return;
  eng::GameObject* model = eng::Instantiate(prefab, transform());
  model->transform()->set_localPosition(glm::vec3(0.0f));
  model->transform()->set_localScale(glm::vec3(m_Scale));
  curSkinModel = model;
}

}  // namespace qb
