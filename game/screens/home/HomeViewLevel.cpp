/*
 * Fills the level track from the player's current level and the level table. Refresh works out the
 * first level of the page, walks the markers in order and gives each its passed state and badge
 * through Init.
 */
#include "game/screens/home/HomeViewLevel.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

// Level n's row, or null past the table's end (not an error: the last page
// runs on beyond the last level).
const Struct_Level* LevelRow(int n) {
  // Levels count from 1 and rows from 0, so level 1 reads row 0.
  return n >= 1 && static_cast<std::size_t>(n) <= Struct_Level::Count() ? Struct_Level::Row(static_cast<std::size_t>(n - 1))
                                                                          : nullptr;
}

std::shared_ptr<eng::Sprite> SpriteNamed(const std::string& name) {
  ResourceMgr* resources = ResourceMgr::Instance();
  return resources && !name.empty() ? resources->GetSprite(name) : nullptr;
}

}  // namespace

void HomeViewLevelContent::Init(bool passed, std::shared_ptr<eng::Sprite> badge) {
  if (eng::Image* marker = bottom.get()) marker->sprite = SpriteNamed(passed ? "zjm_10" : "zjm_11");
  eng::Image* mark = top.get();
  if (!mark) return;
  // No badge hides the upper mark even on a passed level, so the star appears only where a badge
  // was.
  if (!badge) {
    mark->gameObject()->SetActive(false);
    return;
  }
  mark->gameObject()->SetActive(true);
  mark->sprite = passed ? SpriteNamed("zjm_12") : std::move(badge);
  mark->SetNativeSize();
}

void HomeViewLevel::OnEnable() { Refresh(); }

void HomeViewLevel::Refresh() {
  level = PlayerData::Instance().my_GameData.NowLevel;
  if (const Struct_Level* row = LevelRow(level)) {
    if (eng::Image* picture = image.get()) picture->sprite = SpriteNamed(row->ui_left_icon);
    if (eng::Text* caption = text.get()) caption->set_text(row->ui_text);
  }
  // Level 17 gives 16 / 15 * 15 + 1 = 16, while level 15 still gives 1.
  int shown = FirstLevelOfPage(level < 1 ? 1 : level);
  for (const auto& item : items) {
    // Counted before the null test, so an empty slot uses up its level and later markers keep
    // theirs.
    const int i = shown++;
    if (!item) continue;
    const Struct_Level* row = LevelRow(i);
    if (!row) {
      item->Init(false, nullptr);
      continue;
    }
    item->Init(i < level, SpriteNamed(row->ui_top_icon));
  }
}

}  // namespace qb
