#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace qb {

class UIPulleyMoveKit;
class Warehouse_Item_Skin;
class Warehouse_Item_Weapon;
class WarehouseInfo_Skin;
class WarehouseInfo_Weapon;

// The armoury: the weapons and skins the player owns on two carousels (one
// tab each). A weapon that settles in the middle is equipped at once; a
// skin is equipped with the choose button. The weapon panel upgrades the
// middle weapon. Opened from home, or at the end of a level in upgrade mode
// (only the equipped weapon, no skins, no scrolling) whose back button
// finishes the level. Cached for the run; carousel items only accumulate.
class WarehouseView : public Form {
 public:
  enum class Tab { Weapon = 1, Skin = 2 };

  eng::Ref<eng::GameObject> weaponRoot;
  eng::Ref<eng::GameObject> skinRoot;
  eng::Ref<Warehouse_Item_Weapon> weaponContent;
  eng::Ref<Warehouse_Item_Skin> skinContent;
  eng::Ref<eng::Transform> weaponParent;
  eng::Ref<eng::Transform> skinParent;
  eng::Ref<WarehouseInfo_Weapon> weaponInfo;
  eng::Ref<WarehouseInfo_Skin> skinInfo;
  eng::Ref<eng::GameObject> skinChooseBtn;
  eng::Ref<eng::GameObject> weaponChooseBtn;
  eng::Ref<eng::GameObject> skinBtn;
  eng::Ref<eng::GameObject> selectedObj;
  eng::Ref<eng::ScrollRect> scroll;
  eng::Ref<UIPulleyMoveKit> SkinUIPulleyMoveKit;
  eng::Ref<UIPulleyMoveKit> WeaponUIPulleyMoveKit;
  // Draws the carousel models over the screen's pictures (see LateUpdate).
  eng::Ref<eng::Camera> modelCamera;

  std::vector<int> weaponNowIdList;
  std::vector<int> skinNowIdList;
  std::vector<eng::Ref<Warehouse_Item_Weapon>> weaponItemList;
  std::vector<eng::Ref<Warehouse_Item_Skin>> skinItemList;
  bool isPush = false;
  bool weaponUpgrade = false;
  Tab nowType = Tab::Weapon;
  int config_id = 0;
  bool isSelect = false;
  bool isFirstClickWeapon = true;
  bool isFirstClickSkin = true;

  void Awake() override;
  // A first parameter true opens upgrade mode.
  void OnOpen() override;
  void LateUpdate() override;

  void OnClickWeapon(bool isPlayAudio);
  void OnClickSkin();
  // 1 equips the middle weapon, 2 the middle skin.
  void OnClickChoose(int shop_type);
  void OnClickBack();
  void OnChooseItem(int choose_id);
  void CreateNewItem();
  void ShowUpgredeItem();
  void CloseUpgradeMode();
  // Where an id sits on its carousel, 0 when it is not there.
  int GetWeaponNum(int id) const;
  int GetSkinNum(int id) const;

  // By name, for the template's buttons.
  void OnClickWeaponTab() { OnClickWeapon(true); }
  void OnClickChooseWeapon() { OnClickChoose(static_cast<int>(Tab::Weapon)); }
  void OnClickChooseSkin() { OnClickChoose(static_cast<int>(Tab::Skin)); }

 private:
  void ShowPage(Tab tab);
  void SetScrolling(bool on);
  void ClipModels(const eng::Camera& ui);

  eng::Ref<eng::Camera> m_InterfaceCamera;
};

}  // namespace qb
