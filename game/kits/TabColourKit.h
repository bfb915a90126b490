#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace qb {

// A tab bar's look: one text and one button per tab and two image lists (the
// tab's back and its top edge) whose entry i belongs to tab i. The selected
// tab's text turns white and its images take the selected sprite; every
// other tab is grey with its unselected sprite. Sprites are named by atlas
// sprite name, so one template serves every language.
//
// The armoury's and the shop's tab bars are this kit with their own sprites
// (WarehouseView_ChageBtnColor below; the shop sets "Shop_bq_01/02/02/03"
// unselected and "Shop_bq_04/05/05/06" selected). Lives on the tab bar of a
// cached screen for the whole run.
class TabColourKit : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Text>> textList;
  std::vector<eng::Ref<eng::Button>> btnList;
  std::vector<eng::Ref<eng::Image>> img1List;
  std::vector<eng::Ref<eng::Image>> img2List;
  // The unselected text colour.
  eng::Color gary{0.2f, 0.2f, 0.2f, 1.0f};
  eng::Color selectedColour = eng::Color::White();
  // Sprite names by tab index; a tab past the end of a list keeps its sprite.
  std::vector<std::string> unselectedSprites;
  std::vector<std::string> selectedSprites;
  // Select tab 0 each time the bar is shown again, not only the first time.
  bool resetOnEnable = true;

  // Every text grey, every image its unselected sprite.
  void ResetUI();
  // ResetUI, then tab i shows as selected; an index past the texts only resets.
  void OnClick(int i);
  void ResetButton() { OnClick(0); }
  // The tab last selected, -1 before any.
  int selected() const { return selected_; }

  void Awake() override;
  void OnEnable() override;

 private:
  void PaintImage(std::size_t tab, const std::vector<std::string>& sprites);

  int selected_ = -1;
  bool shownOnce_ = false;
};

// The armoury's two tabs (weapons, skins).
class WarehouseView_ChageBtnColor : public TabColourKit {
 public:
  WarehouseView_ChageBtnColor();
};

}  // namespace qb
