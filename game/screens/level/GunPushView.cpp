/*
 * Picks a trial offer from the current level's row, shows its model and hands the offer over.
 * Opening the screen runs InitView, which clears the state left by the previous opening, chooses
 * weapon or armour, sets the buttons and loads the model. The free button and a successful advert
 * both go through GiveOffer and then BackClickEvent; declining calls BackClickEvent alone.
 * m_Leaving and m_WaitingAdvert gate the taps, and GiveOffer relies on the isArmor and id that
 * InitView settled.
 */
#include "game/screens/level/GunPushView.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "game/bridge/ADMgr.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Layers.h"
#include "game/core/events/Paths.h"
#include "game/core/ui/ModelCamera.h"
#include "game/level/MapMgr.h"
#include "game/level/ViewCamera.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace qb {
namespace {

// The jacket is shown without a weapons row, so its scale is fixed here, where a weapon takes
// warehouse_scale from its row.
constexpr float kArmorScale = 200.0f;
constexpr float kRpgDrop = 90.0f;
constexpr float kModelBack = 75.0f;
// The model camera sees the interface camera's picture (both orthographic,
// same axis) but stands this far beyond the model and draws what lies behind
// it: the level's distance fog, which grows with depth, then leaves the
// model alone whatever the fog of the level.

PlayerController* Soldier() {
  // Null when there is no GameMgr or it holds no player; GiveOffer tests for that.
  GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
  return game ? game->player.get() : nullptr;
}

// The level being started: the one the level world was built for.
const Struct_Level* LevelRow() {
  MapMgr* maps = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>();
  if (maps && maps->curLevelData()) return maps->curLevelData();
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  // NowLevel counts from 1 and the rows from 0, so level 1 reads row 0 and the last level reads
  // row Count() - 1. A level outside that range gives null, which InitView turns into id 0.
  if (level < 1 || static_cast<std::size_t>(level) > Struct_Level::Count()) return nullptr;
  return Struct_Level::Row(static_cast<std::size_t>(level - 1));
}

eng::GameObject* LoadTemplate(const std::string& path) {
  if (ResourceMgr* resources = ResourceMgr::Instance()) return resources->LoadPrefabAsset(path);
  return eng::Resources::Load<eng::GameObject>(path);
}

// Recurses so that nested parts get the layer too, however deep they sit.
void SetLayer(eng::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (eng::Transform* child : t->children()) SetLayer(child, layer);
}

void SetShown(const eng::Ref<eng::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void GunPushView::Awake() {
  Form::Awake();
  if (backBtn) Keep(backBtn->onClick.AddListener([this] { BackClickEvent(); }));
  if (adBtn) Keep(adBtn->onClick.AddListener([this] { ADClickEvent(); }));
  if (freeBtn) Keep(freeBtn->onClick.AddListener([this] { FreeEvent(); }));
}

void GunPushView::OnOpen() {
  Form::OnOpen();
  InitView();
}

void GunPushView::InitView() {
  m_Leaving = false;
  m_WaitingAdvert = false;
  SetShown(backBtn, false);
  // The screen is cached, so the model of the previous opening is still on the turntable. The
  // reference is cleared as well because ShowModel can return early without setting a new one.
  if (weaponObj) eng::Destroy(weaponObj.get());
  weaponObj = nullptr;
  data = nullptr;
  // Drops a call still pending from an earlier opening, so the back button waits the full 3
  // seconds again.
  CancelInvoke("DelayOpenBack");
  Invoke("DelayOpenBack", kBackDelay);

  const Struct_Level* row = LevelRow();
  id = row ? static_cast<int>(row->Push_a) : 0;
  // The ownership test looks at the raw value: a free offer is made even
  // when the weapon it names is owned.
  if (id != kArmorOffer && !PlayerData::Instance().IsHaveProp(PropType::Weapon, id)) {
    isArmor = false;
    // Above 1000 the value says two things: 1007 is weapon 7, given free. The offset is taken off
    // because the table lookup and GiveOffer need the plain weapon id.
    isFree = id > kFreeOffset;
    if (isFree) {
      id -= kFreeOffset;
      // A free offer has nothing to decline: the back button, hidden above, stays hidden and the
      // free button is the way on.
      CancelInvoke("DelayOpenBack");
    }
    RefreshButton(isFree);
    data = Struct_Weapons::GetStruct("weapon_id", std::to_string(id));
    if (!data) {
      eng::Log::Warning("weapons.csv: no weapon_id " + std::to_string(id) + " for the level's weapon offer");
      return;
    }
    TrackOther("55");
    if (weaponName) weaponName->set_text(data->weapon_name);
    const bool rpg = data->weapon_name == "RPG";
    // The RPG is lowered by 90 and left at depth 0; other weapons keep their height and sit at -75
    // on z.
    ShowModel(std::string(Paths::WeaponPath) + data->prefab_name, data->warehouse_scale,
              rpg ? glm::vec3(0.0f, -kRpgDrop, 0.0f) : glm::vec3(0.0f, 0.0f, -kModelBack));
    return;
  }
  // Reached with 999, and also when the row names a weapon the player already owns, who is then
  // offered the jacket instead.
  isArmor = true;
  isFree = false;
  TrackOther("60");
  if (weaponName) weaponName->set_text("FLAK JACKET");
  ShowModel(std::string(Paths::WeaponPath) + "Armor", kArmorScale, glm::vec3(0.0f));
  RefreshButton(false);
}

void GunPushView::ShowModel(const std::string& path, float scale, const glm::vec3& position) {
  if (!modelPos) return;
  eng::GameObject* original = LoadTemplate(path);
  if (!original) {
    eng::Log::Error("没有找到预制体" + path);
    return;
  }
  // Parented to modelPos, so the rotation applied there in Update turns the model with it.
  eng::GameObject* model = eng::Instantiate(original, modelPos.get());
  if (!model) return;
  eng::Transform* t = model->transform();
  t->set_localScale(glm::vec3(scale));
  t->set_localPosition(position);
  // Every part, not only the first renderer: the models are made of several.
  SetLayer(t, GameLayer::Model);
  weaponObj = model;
}

void GunPushView::RefreshButton(bool free) {
  SetShown(adBtn, !free);
  SetShown(freeBtn, free);
}

void GunPushView::DelayOpenBack() { SetShown(backBtn, true); }

void GunPushView::Update() {
  if (modelPos) modelPos->Rotate(rotateAngle);
}

void GunPushView::LateUpdate() { FollowInterfaceCamera(modelCamera.get(), m_InterfaceCamera, modelPos.get()); }

void GunPushView::GiveOffer() {
  PlayerController* player = Soldier();
  if (isArmor) {
    // Sets the points rather than adding them: a player with 1 ends with 3, not 4.
    if (player && player->my_StatusInfo) player->my_StatusInfo->armorNum = kArmorPoints;
  } else if (player && player->my_Attack) {
    player->my_Attack->InitPlayerAttack(id);
  }
}

void GunPushView::FreeEvent() {
  // Stops a second tap from giving the offer again once the glide has been asked for.
  if (m_Leaving) return;
  GiveOffer();
  BackClickEvent();
}

void GunPushView::ADClickEvent() {
  if (m_Leaving || m_WaitingAdvert) return;
  m_WaitingAdvert = true;
  TrackOther(isArmor ? "61" : "56");
  // Without a bridge no answer will ever come, so a failure is fed in here to clear
  // m_WaitingAdvert and let the player tap again.
  if (!AskRewardAdvert(this, &GunPushView::OnAdvertResult)) OnAdvertResult(RewardAdsResult::FAIL);
}

void GunPushView::OnAdvertResult(RewardAdsResult result) {
  m_WaitingAdvert = false;
  TrackOther(isArmor ? "62" : "57");
  // The back button can be tapped while the advert is pending. A success that arrives after that
  // gives nothing, because the screen is already on its way out.
  if (result != RewardAdsResult::SUCCESS || m_Leaving) return;
  ADMgr::Instance()->StartCDCount(ADType::Interstitial);
  TrackOther(isArmor ? "63" : "58");
  GiveOffer();
  BackClickEvent();
}

void GunPushView::BackClickEvent() {
  if (m_Leaving) return;
  // Stays set until the next InitView, which also shuts out the free and advert buttons during the
  // glide.
  m_Leaving = true;
  ViewCamera* view = ViewCamera::HasInstance() ? ViewCamera::Instance() : eng::FindObjectOfType<ViewCamera>();
  if (view) view->MoveToFirstPersonView();
}

}  // namespace qb
