#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class RectTransform;
}  // namespace eng

namespace qb::Palvo {

// A pager: a strip of equal pages on `contents` (laid out by its grid) turned
// one page at a time by a left and a right arrow button. The page width is
// the grid's cell width. Only the horizontal pager turns; a vertical one
// keeps its content where it is. Lives on the screen object that holds the
// strip, set up in its template.
class UIPagingKit : public eng::Component {
 public:
  enum class PagingType { Horizontal = 0, Vertical = 1 };

  PagingType Mytype = PagingType::Horizontal;
  eng::Ref<eng::Button> leftBtn;
  eng::Ref<eng::Button> rightBtn;
  eng::Ref<eng::RectTransform> contents;
  int nowPage = 0;
  int maxPage = 0;
  float width = 0;

  // Reads the page width and binds the arrows, then shows the arrows that
  // can turn from the first page shown.
  void Start() override;

 private:
  void TurnTo(int page);
  void MoveContent();
  void UpdateButtons();
};

}  // namespace qb::Palvo
