#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"
#include "game/screens/shop/ShopItems.h"

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Button;
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace qb {

namespace Palvo {
class UIAdaptiveSizeDeltaKit;
}
class ScrollViewClipModelKit;
class ShopViewChangeBtnColor;
class ShopViewContent_Info;
class ShopViewContent_Info_Skin;
class UICurrency;
struct Struct_Shop;

// The shop: four tabs of tiles built once from the shop table (weapons and
// skins for gold, diamonds or an advert, diamond packs for real money
// through the host's store, and bundles), a large turning preview of the
// chosen weapon or skin with its statistics, and the currency bar. Opened
// from the home screen; cached for the whole run, and so are its tiles:
// bought weapons and skins are hidden, not removed.
//
// Every payment goes through the profile (AddPropCount, then SaveData). A
// store purchase is asked for one at a time and paid once, when its first
// answer arrives, even if the player has left the shop by then; a second
// answer, or an answer nobody asked for, pays nothing.
class ShopView : public Form {
 public:
  static constexpr const char* kProductPrefix = "com.vostrel.quellbrook.iap.";
  // Where the large preview stands in front of its root.
  static constexpr float kPreviewZ = -200.0f;

  eng::Ref<UICurrency> uICurrency;
  eng::Ref<ShopViewContent_Weapon> WeaponItem;
  eng::Ref<ShopViewContent_Diamond> DiamondItem;
  eng::Ref<ShopViewContent_Discount> DisCountItem;
  // A page of eight skin tiles; its children are the tiles.
  eng::Ref<eng::GameObject> SkinPageItem;
  eng::Ref<eng::Transform> coinTrs;
  eng::Ref<eng::Transform> diamondTrs;
  eng::Ref<eng::GameObject> buttons;
  eng::Ref<Palvo::UIAdaptiveSizeDeltaKit> adaptKit;
  eng::Ref<ShopViewChangeBtnColor> btnColorKit;
  std::vector<eng::Ref<ShopViewContent_Weapon>> WeaponItemList;
  std::vector<eng::Ref<ShopViewContent_Skin>> SkinItemList;
  std::vector<eng::Ref<ShopViewContent_Diamond>> DiamondItemList;
  std::vector<eng::Ref<ShopViewContent_Discount>> DisCountItemList;
  eng::Ref<ShopViewContent_Info> info_weapon;
  eng::Ref<ShopViewContent_Info_Skin> info_skin;
  eng::Ref<eng::Transform> modelWeaponRoot;
  eng::Ref<eng::Transform> modelSkinRoot;
  eng::Ref<eng::Image> centerImg;
  std::map<std::string, eng::Ref<eng::GameObject>> modelCacheMap;
  eng::Ref<eng::GameObject> nowModel;
  eng::Ref<eng::Button> skinBuyBtn;
  eng::Ref<eng::Text> skinBuyText;
  eng::Ref<eng::Image> skinBuyImage;
  eng::Ref<eng::GameObject> wenhaoItem;
  // The four scroll lists in tab order.
  std::vector<eng::Ref<eng::GameObject>> scrollViewList;
  // Draws the preview layer over the screen with the interface camera's view.
  eng::Ref<eng::Camera> modelCamera;

  void Awake() override;
  void OnOpen() override;
  void LateUpdate() override;

  void OnClickBack();
  void OnClickWeapon(bool isPlayAudio);
  void OnClickWeaponTab() { OnClickWeapon(true); }
  void OnClickSkin();
  void OnClickCurrency();
  void OnClickDiscount();
  void Refresh();
  void RefreshCurrency();
  void RefreshInfoBtn();
  void RefreshModel();
  void RefreshSkin();
  void OnChooseItem(ShopType type, const Struct_Shop* data, const std::string& perfab_path, ShopViewContent_Skin* skin);
  void SetSkinBtn(const Struct_Shop* data, ShopViewContent_Skin* skin);
  void SelectWeaponMenu();
  void SelectSkinMenu();
  void SelectDiamondMenu();
  void HideAllScrollView();

  // The purchases the tiles make.
  void BuyWeapon(ShopViewContent_Weapon* tile);
  void AskWeaponAdvert(ShopViewContent_Weapon* tile);
  void BuySkin(ShopViewContent_Skin* tile);
  void BuyDiamonds(ShopViewContent_Diamond* tile);
  void BuyDiscount(ShopViewContent_Discount* tile);

  // The diamonds a store product adds; 0 for a product the shop does not sell.
  static uint64_t DiamondsOfProduct(const std::string& productId);
  // Whether a store purchase has been asked for and not yet answered.
  bool purchasePending() const { return !m_PendingProduct.empty(); }
  // Purchases paid by this screen since it was made, of every kind.
  int purchasesMade() const { return m_Purchases; }

 private:
  void MakeItems();
  void LocaliseLabels();
  void OnWeaponAdvertResult(RewardAdsResult result);
  void OnPayResult(IAPResult result, const std::string& productId);
  void ShowTab(std::size_t list);
  void ScrollListsToStart();
  // Takes the row's price in its currency; false, with nothing taken, when
  // the player cannot pay or the row is not priced in gold or diamonds.
  bool Charge(const Struct_Shop& row);
  void Paid();

  // The product asked of the store and not yet answered ("" when none).
  std::string m_PendingProduct;
  eng::Ref<eng::Transform> m_PendingFrom;
  eng::Ref<ShopViewContent_Weapon> m_AdvertTile;
  bool m_WaitingAdvert = false;
  eng::Ref<eng::Camera> m_InterfaceCamera;
  // The skin buy button's handler, for the skin chosen last.
  eng::Subscription m_SkinBuyListener;
  std::vector<eng::Ref<eng::GameObject>> m_SkinPages;
  int m_Purchases = 0;
};

}  // namespace qb
