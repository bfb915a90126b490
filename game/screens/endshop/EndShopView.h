#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Button;
class Camera;
class Transform;
}  // namespace eng

namespace qb {

class EndShopItem;
class UICurrency;
struct Struct_Shop;

// The shop at the end of a shop level (the level row's isShop): pushed over
// everything when the soldier reaches the shop van, it offers three cards,
// weapons the player does not own for diamonds and diamond packs for a
// rewarded advert, drawn anew at every opening. Leaving posts GameWin, so
// the level ends as a win. Cached for the run like every screen.
class EndShopView : public Form {
 public:
  static constexpr int kItemCount = 3;

  eng::Ref<eng::Transform> content;
  eng::Ref<eng::Button> backBtn;
  eng::Ref<eng::Transform> currency;
  std::vector<const Struct_Shop*> randomList;
  std::vector<eng::Ref<EndShopItem>> items;
  // Draws the cards' weapon models after the screen's own pictures, with the
  // interface camera's view (the interface camera draws every quad over its
  // meshes, so the cards would hide a model it drew).
  eng::Ref<eng::Camera> modelCamera;

  // The base creation step with a see-through backdrop (the shop van shows
  // behind), the cards and the way out.
  void Awake() override;
  void OnOpen() override;
  void LateUpdate() override;

  void InitView();
  // The shop's weapon rows whose weapon the player does not own, in table
  // order; whether there is any.
  bool InitWeaponList();
  // Cheapest first by cash_price; rows of equal price keep their order.
  void SortByPrice();
  void BackEvent();

 private:
  // Takes the candidate at `index` off the list.
  const Struct_Shop* Take(std::size_t index);
  const Struct_Shop* TakeRandom();
  EndShopItem* Item(int index) const;

  eng::Ref<UICurrency> m_CurrencyBar;
  eng::Ref<eng::Camera> m_InterfaceCamera;
  // GameWin has been posted: a second tap must not post it again.
  bool m_Leaving = false;
};

}  // namespace qb
