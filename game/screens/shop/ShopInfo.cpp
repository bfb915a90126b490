/*
 * Fills the shop's two detail panels from the config tables, looked up by row position. Both turn
 * a number into trimmed text, a bar fill from 0 to 1 and an x offset for the marker at the bar's
 * end. The weapon panel writes four rows across parallel lists, while the skin panel writes single
 * widgets and then follows skill_id into the skills table.
 */
#include "game/screens/shop/ShopInfo.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace qb {
namespace {

// A statistic as the panel writes it: whole numbers plainly, others with up
// to two decimals ("0.12", "2.5").
std::string StatText(float value) {
  // Two fixed decimals come first and are then trimmed, so 2.5 goes through "2.50" to "2.5". The
  // point stops the zero stripping: 100 becomes "100." and then "100", keeping its own zeros.
  std::ostringstream out;
  out.precision(2);
  out << std::fixed << value;
  std::string text = out.str();
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Gives null for a short list as well as for an empty reference, so a row lacking one widget still
// fills its others.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

// A statistic past a hundred fills the bar; its marker stays at the end.
float StatFill(float value) { return std::clamp(value * 0.01f, 0.0f, 1.0f); }

// Measured back from the full end: with length 130, a fill of 1 gives 0, 0.35 gives -84.5 and 0
// gives -130.
float StatEdgeX(float fill, float length) { return (fill - 1.0f) * length; }

void ShopViewContent_Info::HideAll() {
  for (const auto& item : itemList)
    if (item) item->SetActive(false);
}

void ShopViewContent_Info::ShowCount(int) {
  for (const auto& item : itemList)
    if (item) item->SetActive(true);
}

void ShopViewContent_Info::Refresh(int id) {
  HideAll();
  // The sign is tested before the cast, since a negative id would turn into a huge position.
  if (id < 0 || static_cast<std::size_t>(id) >= Struct_Weapons::Count()) return;
  ShowCount(static_cast<int>(itemList.size()));
  const Struct_Weapons& weapon = *Struct_Weapons::Row(static_cast<std::size_t>(id));
  const std::array<const char*, 4> names = {"Dmg", "Bullet", "Recoil", "Speed"};
  const std::array<float, 4> values = {weapon.attack, static_cast<float>(weapon.maxBulletNmb), weapon.recoil,
                                       weapon.fireSpeed};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (eng::Text* name = At(nameList, i)) name->set_text(names[i]);
    if (eng::Text* value = At(valList, i)) value->set_text(StatText(values[i]));
    const float fill = StatFill(values[i]);
    if (eng::Image* bar = At(whiteImgList, i)) bar->set_fillAmount(fill);
    if (eng::RectTransform* edge = At(edgeImgList, i)) edge->set_anchoredPosition({StatEdgeX(fill, edgeImgMaxWidth), 0.0f});
  }
}

void ShopViewContent_Info_Skin::Refresh(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= Struct_Skin::Count()) return;
  const Struct_Skin& skin = *Struct_Skin::Row(static_cast<std::size_t>(id));
  if (nameText) nameText->set_text(skin.name);
  if (valText) valText->set_text(StatText(skin.blood));
  const float fill = StatFill(skin.blood);
  if (redImg) redImg->set_fillAmount(fill);
  if (edgeImg) edgeImg->set_anchoredPosition({StatEdgeX(fill, edgeImgMaxWidth), 0.0f});
  if (skin.skill_id >= Struct_Skills::Count()) return;
  const Struct_Skills& skill = *Struct_Skills::Row(skin.skill_id);
  if (icon)
    if (ResourceMgr* resources = ResourceMgr::Instance()) icon->sprite = resources->GetSprite(skill.icon_path);
  if (skillName) skillName->set_text(skill.Skill_Name);
}

}  // namespace qb
