#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <string>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace qb {

struct Struct_Shop;
class ShopView;

// The shop's tabs; a shop row's sub_id names its tab.
enum class ShopType { Weapon = 1, Skin = 2, Diamond = 3, Discount = 4 };

// How a shop row is paid for (its currency_type).
enum class ShopCurrency { Gold = 1, Diamond = 2, Money = 3, Advert = 4 };

// "a,b,c" of a shop row's placement columns as three numbers; a number that
// does not read is 0.
glm::vec3 ReadVector(const std::string& text);

// Places a row's small model (its `scale`, `position` and `roration`) under
// `root` on the preview layer; none, with the missing template logged, when
// the template does not exist.
eng::GameObject* PlaceTileModel(const std::string& path, const Struct_Shop& row, eng::Transform* root);

// A weapon for sale on the weapon tab: its model, price and buy button (or
// advert button for a weapon priced by advert). Made by the shop from the
// tile template when the screen is built; hidden once bought.
class ShopViewContent_Weapon : public eng::Component {
 public:
  eng::Ref<eng::Transform> modelRoot;
  eng::Ref<eng::GameObject> yellowBg;
  eng::Ref<eng::Image> currencyImg;
  eng::Ref<eng::Text> text_buyBtn;
  eng::Ref<eng::Button> chooseBtn;
  eng::Ref<eng::Button> buyBtn;
  eng::Ref<eng::Button> adBtn;
  const Struct_Shop* data = nullptr;
  eng::Ref<ShopView> shopView;
  ShopType shopType = ShopType::Weapon;
  std::string path;

  void Init(ShopView* shopview, ShopType type, int btn_id, const Struct_Shop* row);
  void Refresh();
  void SelectItem();
  void OnClickBuy();
  void OnClickAd();
};

// A skin for sale, one of the eight tiles of a skin page; the skin tab's
// own buy button sells the chosen one. Hidden once bought, a question-mark
// tile taking its place.
class ShopViewContent_Skin : public eng::Component {
 public:
  // The path prefix of the skin previews.
  static constexpr const char* s_WaeponPath = "Prefabs/Enemy/";

  eng::Ref<eng::GameObject> wenhao;
  eng::Ref<eng::Transform> modelRoot;
  // The skin's name under its model (optional).
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::GameObject> yellowBg;
  eng::Ref<eng::Button> chooseBtn;
  const Struct_Shop* data = nullptr;
  eng::Ref<ShopView> shopview;
  ShopType type = ShopType::Skin;
  std::string path;

  void Init(ShopView* shopView, ShopType shopType, int btn_id, const Struct_Shop* row);
  void Refresh();
  void SelectItem();
};

// A pack of diamonds sold for real money through the host's store.
class ShopViewContent_Diamond : public eng::Component {
 public:
  eng::Ref<eng::GameObject> yellowBg;
  eng::Ref<eng::Image> img;
  eng::Ref<eng::Text> text;
  eng::Ref<eng::Text> numText;
  eng::Ref<eng::Button> chooseBtn;
  eng::Ref<eng::Button> buyBtn;
  const Struct_Shop* data = nullptr;
  eng::Ref<ShopView> shopview;
  ShopType type = ShopType::Diamond;
  std::string path;

  void Init(ShopView* shopView, ShopType shopType, int btn_id, const Struct_Shop* row);
  void Refresh();
  void SelectItem();
  void OnClickBuy();
};

// A bundle of gold, weapons and skins sold at once.
class ShopViewContent_Discount : public eng::Component {
 public:
  eng::Ref<eng::GameObject> yellowBg;
  eng::Ref<eng::Image> img;
  eng::Ref<eng::Text> text;
  // The bundle's name (optional).
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Button> chooseBtn;
  eng::Ref<eng::Button> buyBtn;
  const Struct_Shop* data = nullptr;
  eng::Ref<ShopView> shopview;

  void Init(ShopView* shopView, ShopType type, int btn_id, const Struct_Shop* row);
  void Refresh();
  void SelectItem();
  void OnClickBuy();
};

}  // namespace qb
