/*
 * Turns a horizontal strip of pages by shifting its content a whole page width at a time. Start
 * binds the arrows, whose clicks clamp the page number and pass through TurnTo to MoveContent,
 * which also refreshes the arrows.
 */
#include "game/kits/UIPagingKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace qb::Palvo {

void UIPagingKit::Start() {
  if (Mytype != PagingType::Horizontal) return;
  if (!contents) {
    eng::Log::Error("UIPagingKit on " + gameObject()->name() + ": contents is not set");
    return;
  }
  if (auto* grid = contents->gameObject()->GetComponent<eng::GridLayoutGroup>()) {
    width = grid->cellSize.x;
  } else {
    eng::Log::Error("UIPagingKit on " + gameObject()->name() + ": contents has no grid layout");
  }
  if (leftBtn) Keep(leftBtn->onClick.AddListener([this] { TurnTo(std::max(0, nowPage - 1)); }));
  if (rightBtn) Keep(rightBtn->onClick.AddListener([this] { TurnTo(std::min(maxPage, nowPage + 1)); }));
  UpdateButtons();
}

void UIPagingKit::TurnTo(int page) {
  nowPage = page;
  MoveContent();
}

void UIPagingKit::MoveContent() {
  // Content moves left as pages go up: page 2 at width 600 sits at x = -1200. The vertical offset
  // is reset to 0.
  if (contents) contents->set_anchoredPosition({-width * static_cast<float>(nowPage), 0.0f});
  UpdateButtons();
}

void UIPagingKit::UpdateButtons() {
  if (leftBtn) leftBtn->gameObject()->SetActive(nowPage != 0);
  // Equality is enough because the clicks clamp to 0..maxPage. With maxPage 0 both arrows are
  // hidden.
  if (rightBtn) rightBtn->gameObject()->SetActive(nowPage != maxPage);
}

}  // namespace qb::Palvo
