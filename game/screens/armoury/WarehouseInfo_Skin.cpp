/*
 * Fills the skin panel from a skin row and the skill row it refers to. An id without a row leaves
 * the panel as it was.
 */
#include "game/screens/armoury/WarehouseInfo_Skin.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/screens/armoury/ArmouryModels.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace qb {

void WarehouseInfo_Skin::Refresh(int id) {
  // The sign is tested before the cast, which would turn -1 into a huge position.
  const Struct_Skin* row = id >= 0 ? Struct_Skin::Row(static_cast<std::size_t>(id)) : nullptr;
  if (!row) return;
  if (nameText) nameText->set_text(row->name);
  if (nameShaderText) nameShaderText->set_text(row->name);
  if (const Struct_Skills* skill = Struct_Skills::Row(row->skill_id)) {
    if (skillImg)
      if (ResourceMgr* resources = ResourceMgr::Instance()) skillImg->sprite = resources->GetSprite(skill->icon_path);
    if (skillText) skillText->set_text(skill->Skill_Name);
  }
  // Health 100 fills the bar. Health 80 gives 0.8 and puts the marker at (0.8 - 1) * 357 + 11 =
  // -60.4; a full bar puts it at 11. Above 100 the bar stays full while the number shows the real
  // health.
  const float fill = std::min(row->blood * 0.01f, 1.0f);
  if (progressImg) progressImg->set_fillAmount(fill);
  if (auto* marker = edgeImg ? dynamic_cast<eng::RectTransform*>(edgeImg->transform()) : nullptr)
    marker->set_anchoredPosition({(fill - 1) * kBarWidth + kBarStart, 0});
  if (valText) valText->set_text(FormatUpTo2(row->blood));
}

}  // namespace qb
