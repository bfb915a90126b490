/*
 * Recolours a tab bar and swaps its sprites as tabs are chosen. Taps, ResetButton and OnEnable all
 * go through OnClick, which first paints every tab as unselected and then paints the chosen one
 * over that.
 */
#include "game/kits/TabColourKit.h"

#include "game/core/assets/ResourceMgr.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {

void TabColourKit::Awake() {
  // A bar whose lists disagree is drawn but not wired: a tap on the wrong
  // index would select another tab than the one touched.
  if (textList.empty() || textList.size() != btnList.size()) return;
  for (std::size_t j = 0; j < btnList.size(); ++j) {
    if (eng::Button* button = btnList[j].get()) {
      // The listener captures this copy because the tap comes after the loop has ended. An empty
      // button slot is passed over without shifting the later indices.
      const int tab = static_cast<int>(j);
      Keep(button->onClick.AddListener([this, tab] { OnClick(tab); }));
    }
  }
}

void TabColourKit::OnEnable() {
  // With resetOnEnable off, only the first showing selects tab 0; later ones keep the player's
  // tab.
  if (resetOnEnable || !shownOnce_) OnClick(0);
  shownOnce_ = true;
}

void TabColourKit::PaintImage(std::size_t tab, const std::vector<std::string>& sprites) {
  if (tab >= sprites.size()) return;
  ResourceMgr* resources = ResourceMgr::Instance();
  std::shared_ptr<eng::Sprite> sprite = resources ? resources->GetSprite(sprites[tab]) : nullptr;
  for (auto* list : {&img1List, &img2List})
    if (tab < list->size())
      if (eng::Image* image = (*list)[tab].get()) image->sprite = sprite;
}

void TabColourKit::ResetUI() {
  for (auto& text : textList)
    if (text) text->set_color(gary);
  for (std::size_t tab = 0; tab < unselectedSprites.size(); ++tab) PaintImage(tab, unselectedSprites);
}

void TabColourKit::OnClick(int i) {
  ResetUI();
  // An index out of range leaves all tabs unselected, while selected_ keeps its former value.
  if (i < 0 || static_cast<std::size_t>(i) >= textList.size()) return;
  selected_ = i;
  if (eng::Text* text = textList[static_cast<std::size_t>(i)].get()) text->set_color(selectedColour);
  PaintImage(static_cast<std::size_t>(i), selectedSprites);
}

WarehouseView_ChageBtnColor::WarehouseView_ChageBtnColor() {
  // The b suffix does not mark one state: it is the unselected sprite for tab 0 but the selected
  // one for tab 1.
  unselectedSprites = {"Warehouse_bq_01b", "Warehouse_bq_02"};
  selectedSprites = {"Warehouse_bq_01", "Warehouse_bq_02b"};
}

}  // namespace qb
