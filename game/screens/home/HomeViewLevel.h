#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace qb {

// One marker of the home screen's level track: green once the level is
// passed, grey before, with the level's badge (a boss or shop mark) above
// it, turned to a star once passed.
class HomeViewLevelContent : public eng::Component {
 public:
  eng::Ref<eng::Image> bottom;
  eng::Ref<eng::Image> top;

  void Init(bool passed, std::shared_ptr<eng::Sprite> badge);
};

// The home screen's level track: the page of fifteen levels that holds the
// current level, with the level's location picture and caption beside it.
// Refills itself each time the home screen shows it.
class HomeViewLevel : public eng::Component {
 public:
  static constexpr int kPageSize = 15;

  std::vector<eng::Ref<HomeViewLevelContent>> items;
  eng::Ref<eng::Image> image;
  eng::Ref<eng::Text> text;
  int level = 0;

  void OnEnable() override;
  void Refresh();

  // The first level of the page that shows `level`.
  static int FirstLevelOfPage(int level) { return (level - 1) / kPageSize * kPageSize + 1; }
};

}  // namespace qb
