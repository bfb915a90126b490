/*
 * Builds and drives the tiles of the shop's four tabs. Init stores the shop and the table row,
 * fills the widgets and hooks up the buttons; Refresh clears the highlight and, on tiles with a
 * buy button, works out again whether it can be pressed. Clicks change no balance here: each
 * handler passes the tile or its row to the ShopView, which carries on from there. The helpers at
 * the top tolerate unset widgets, so a template may leave some out.
 */
#include "game/screens/shop/ShopItems.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Layers.h"
#include "game/core/events/Paths.h"
#include "game/kits/ConverTool.h"
#include "game/profile/PlayerData.h"
#include "game/screens/shop/ShopView.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <sstream>

namespace qb {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(const eng::Ref<eng::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

// Recurses through the children because each object is given its layer separately. Children
// attached after this call are not covered.
void SetLayer(eng::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (eng::Transform* child : t->children()) SetLayer(child, layer);
}

// If the sprite is not found, the image keeps its current picture and size. The size is set after
// the sprite because it is taken from it.
void ShowSprite(const eng::Ref<eng::Image>& image, const std::string& name) {
  eng::Image* target = image.get();
  ResourceMgr* resources = ResourceMgr::Instance();
  if (!target || !resources) return;
  if (std::shared_ptr<eng::Sprite> sprite = resources->GetSprite(name)) {
    target->sprite = sprite;
    target->SetNativeSize();
  }
}

// Gold and diamond prices can be paid when the player has enough; a store
// price always can; an advert price leaves the button as it is.
void RefreshBuyButton(const eng::Ref<eng::Button>& button, const Struct_Shop* row) {
  if (!button || !row) return;
  PlayerData& profile = PlayerData::Instance();
  switch (static_cast<ShopCurrency>(row->currency_type)) {
    case ShopCurrency::Gold:
      // Counts arrive as decimal text and are parsed so that they compare as numbers; as text,
      // "90" would rank above "100". A balance equal to the price is enough.
      button->interactable = std::stoull(profile.GetPropCount(PropType::Gold)) >= row->price;
      break;
    case ShopCurrency::Diamond:
      button->interactable = std::stoull(profile.GetPropCount(PropType::Diamond)) >= row->price;
      break;
    // Only diamond packs are sold through the store.
    case ShopCurrency::Money: button->interactable = row->sub_id == static_cast<uint32_t>(ShopType::Diamond); break;
    default: break;
  }
}

}  // namespace

glm::vec3 ReadVector(const std::string& text) {
  glm::vec3 out(0.0f);
  std::stringstream cells(text);
  std::string cell;
  // Reads at most three cells, and those missing stay 0. "1.5,x,2" gives (1.5, 0, 2), because stof
  // throws on "x" and the loop carries on with the next cell.
  for (int i = 0; i < 3 && std::getline(cells, cell, ','); ++i) {
    try {
      out[i] = std::stof(cell);
    } catch (const std::exception&) {
      out[i] = 0.0f;
    }
  }
  return out;
}

eng::GameObject* PlaceTileModel(const std::string& path, const Struct_Shop& row, eng::Transform* root) {
  if (!root) return nullptr;
  ResourceMgr* resources = ResourceMgr::Instance();
  // Without a resource manager the template is loaded straight from the engine's resources.
  eng::GameObject* original = resources ? resources->LoadPrefabAsset(path) : eng::Resources::Load<eng::GameObject>(path);
  if (!original) {
    eng::Log::Error("没有找到预制体" + path);
    return nullptr;
  }
  eng::GameObject* model = eng::Instantiate(original, root);
  if (!model) return nullptr;
  eng::Transform* t = model->transform();
  t->set_localScale(glm::vec3(row.scale));
  t->set_localPosition(ReadVector(row.position));
  // The column holds Euler angles in degrees, while glm's quaternion constructor expects radians.
  t->set_localRotation(glm::quat(glm::radians(ReadVector(row.roration))));
  SetLayer(t, GameLayer::Model);
  return model;
}

// Call once per tile: each call with a row adds another set of listeners and another model. With a
// null row only the fields are stored and no button is hooked up.
void ShopViewContent_Weapon::Init(ShopView* shopview, ShopType type, int, const Struct_Shop* row) {
  shopView = shopview;
  shopType = type;
  data = row;
  if (!row) return;
  path = std::string(Paths::WeaponPath) + row->model_path;
  const auto currency = static_cast<ShopCurrency>(row->currency_type);
  if (currency == ShopCurrency::Gold) ShowSprite(currencyImg, "HomeView_gold");
  if (currency == ShopCurrency::Diamond) ShowSprite(currencyImg, "Shop_an_02");
  // Exactly one of the two buttons shows, as the conditions are opposites; a store-priced row gets
  // the buy button.
  SetShown(adBtn, currency == ShopCurrency::Advert);
  SetShown(buyBtn, currency != ShopCurrency::Advert);
  if (text_buyBtn) text_buyBtn->set_text(ConverTool::ToK(std::to_string(row->price)));
  if (chooseBtn) Keep(chooseBtn->onClick.AddListener([this] { SelectItem(); }));
  if (buyBtn) Keep(buyBtn->onClick.AddListener([this] { OnClickBuy(); }));
  if (adBtn) Keep(adBtn->onClick.AddListener([this] { OnClickAd(); }));
  PlaceTileModel(path, *row, modelRoot.get());
}

// Needed again after a balance change, since the button's state is worked out only here and not on
// the click.
void ShopViewContent_Weapon::Refresh() {
  SetShown(yellowBg, false);
  RefreshBuyButton(buyBtn, data);
}

// The highlight is set after the shop has been told, so if the shop refreshes its tiles during the
// call, this one still ends up marked.
void ShopViewContent_Weapon::SelectItem() {
  if (ShopView* view = shopView.get()) view->OnChooseItem(shopType, data, path, nullptr);
  SetShown(yellowBg, true);
}

void ShopViewContent_Weapon::OnClickBuy() {
  if (ShopView* view = shopView.get()) view->BuyWeapon(this);
}

void ShopViewContent_Weapon::OnClickAd() {
  if (ShopView* view = shopView.get()) view->AskWeaponAdvert(this);
}

void ShopViewContent_Skin::Init(ShopView* shopView, ShopType shopType, int, const Struct_Shop* row) {
  shopview = shopView;
  type = shopType;
  data = row;
  // Swaps the placeholder look for the real tile before the row is looked at.
  SetShown(wenhao, false);
  SetShown(chooseBtn, true);
  if (eng::Transform* bg = transform()->Find("bg")) bg->gameObject()->SetActive(true);
  if (chooseBtn) Keep(chooseBtn->onClick.AddListener([this] { SelectItem(); }));
  if (!row) return;
  if (nameText) nameText->set_text(row->name);
  path = std::string(s_WaeponPath) + row->model_path;
  PlaceTileModel(path, *row, modelRoot.get());
}

void ShopViewContent_Skin::Refresh() { SetShown(yellowBg, false); }

void ShopViewContent_Skin::SelectItem() {
  // Passes itself as the last argument, where the other tile kinds pass null.
  if (ShopView* view = shopview.get()) view->OnChooseItem(type, data, path, this);
  SetShown(yellowBg, true);
}

void ShopViewContent_Diamond::Init(ShopView* shopView, ShopType shopType, int, const Struct_Shop* row) {
  shopview = shopView;
  type = shopType;
  data = row;
  if (!row) return;
  path = row->model_path;
  if (numText) numText->set_text(std::to_string(row->get_count));
  ShowSprite(img, row->icon_path);
  // Two fixed decimals keep the trailing zero, so 4.9 reads "4.90$". The amount comes from
  // cash_price, while the discount tile shows the price column.
  std::ostringstream price;
  price.setf(std::ios::fixed);
  price.precision(2);
  price << row->cash_price << "$";
  if (text) text->set_text(price.str());
  if (chooseBtn) Keep(chooseBtn->onClick.AddListener([this] { SelectItem(); }));
  if (buyBtn) Keep(buyBtn->onClick.AddListener([this] { OnClickBuy(); }));
}

void ShopViewContent_Diamond::Refresh() {
  SetShown(yellowBg, false);
  RefreshBuyButton(buyBtn, data);
}

void ShopViewContent_Diamond::SelectItem() {
  if (ShopView* view = shopview.get()) view->OnChooseItem(type, data, path, nullptr);
  SetShown(yellowBg, true);
}

void ShopViewContent_Diamond::OnClickBuy() {
  if (ShopView* view = shopview.get()) view->BuyDiamonds(this);
}

// The tab type passed in is ignored; SelectItem reports the Discount tab itself.
void ShopViewContent_Discount::Init(ShopView* shopView, ShopType, int, const Struct_Shop* row) {
  shopview = shopView;
  data = row;
  if (!row) return;
  if (nameText) nameText->set_text(row->name);
  ShowSprite(img, row->icon_path);
  if (text) text->set_text(std::to_string(row->price) + "￥");
  if (chooseBtn) Keep(chooseBtn->onClick.AddListener([this] { SelectItem(); }));
  if (buyBtn) Keep(buyBtn->onClick.AddListener([this] { OnClickBuy(); }));
}

void ShopViewContent_Discount::Refresh() {
  SetShown(yellowBg, false);
  RefreshBuyButton(buyBtn, data);
}

void ShopViewContent_Discount::SelectItem() {
  // A click always finds a row, since the listener is added only when there is one; the null test
  // covers direct calls.
  if (ShopView* view = shopview.get()) view->OnChooseItem(ShopType::Discount, data, data ? data->model_path : "", nullptr);
  SetShown(yellowBg, true);
}

void ShopViewContent_Discount::OnClickBuy() {
  if (ShopView* view = shopview.get()) view->BuyDiscount(this);
}

}  // namespace qb
