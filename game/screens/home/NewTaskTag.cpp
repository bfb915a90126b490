/*
 * Fills one target tag from a config row: the icon, a background chosen by sub_id, the count badge
 * and the description. Init writes into whichever widgets are bound and skips the others, and the
 * two sprites also need the resource manager.
 */
#include "game/screens/home/NewTaskTag.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace qb {
namespace {

// Keeps empty pieces, so n marks give n + 1 parts: "Kill _ enemies" splits into "Kill " and "
// enemies", and text without a mark comes back whole. Init relies on this, as exactly two parts
// mean exactly one mark.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

void NewTaskTag::Init(const Struct_Target& row) {
  ResourceMgr* resources = ResourceMgr::Instance();
  if (eng::Image* picture = icon.get(); picture && resources) {
    picture->sprite = resources->GetSprite(row.icon);
    picture->SetNativeSize();
  }
  if (eng::Image* back = bg.get(); back && resources)
    back->sprite = resources->GetSprite(row.sub_id == 1 ? "Home_Target_target" : "Home_Target_skin");
  if (row.needCount != 0) {
    if (iconNumBg) iconNumBg->SetActive(true);
    if (iconNum) iconNum->set_text("x" + std::to_string(row.needCount));
  } else if (iconNumBg) {
    iconNumBg->SetActive(false);
  }
  if (!targetText) return;
  // "Kill _ enemies": the count goes where the mark is, in red.
  const std::vector<std::string> parts = SplitAt(row.taskcontent, '_');
  if (parts.size() == 2)
    targetText->set_text(parts[0] + "<color=#f40001>" + std::to_string(row.needCount) + "</color>" + parts[1]);
  else
    targetText->set_text(row.taskcontent);
}

}  // namespace qb
