#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace qb {

// The shop's panel of the chosen weapon's numbers: damage, magazine,
// recoil and fire speed, each with a bar. Part of the shop screen.
class ShopViewContent_Info : public eng::Component {
 public:
  // The bar's length, the span its end marker moves over.
  static constexpr float edgeImgMaxWidth = 130.0f;

  std::vector<eng::Ref<eng::GameObject>> itemList;
  std::vector<eng::Ref<eng::Text>> nameList;
  std::vector<eng::Ref<eng::Text>> valList;
  std::vector<eng::Ref<eng::Image>> whiteImgList;
  std::vector<eng::Ref<eng::RectTransform>> edgeImgList;

  // Fills the rows from the weapon row at position `id`; an id with no row
  // leaves them hidden.
  void Refresh(int id);
  void HideAll();
  // Shows every row, whatever `count` says.
  void ShowCount(int count);
};

// The shop's panel of the chosen skin: its name, health with a bar, and the
// skill it brings. Part of the shop screen.
class ShopViewContent_Info_Skin : public eng::Component {
 public:
  static constexpr float edgeImgMaxWidth = 130.0f;

  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Text> valText;
  eng::Ref<eng::Image> redImg;
  eng::Ref<eng::RectTransform> edgeImg;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> skillName;

  void Refresh(int id);
};

// A bar's fill for a statistic (a hundred fills it) and where its end marker
// sits along a bar `length` long.
float StatFill(float value);
float StatEdgeX(float fill, float length);

}  // namespace qb
