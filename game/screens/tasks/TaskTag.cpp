/*
 * Shows the current level's target and moves its icon and text between a rest position and the
 * left side. Enabling the tag reads the rest positions once, finds the level's row, puts both
 * parts back in place and fills them through Init, or hides them if no row matches. Update then
 * counts frame time and starts the slide to the left, and a click on the icon slides both parts
 * back. The slides and Update share isLeft, which changes when the text slide completes, not when
 * it starts.
 */
#include "game/screens/tasks/TaskTag.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

namespace qb {
namespace {

// Starts with one empty piece, so text without "_" gives one part and a lone "_" gives two empty
// ones.
std::vector<std::string> SplitAtUnderscore(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '_')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

std::string TaskTag::TargetText(const std::string& taskcontent, std::uint32_t needCount) {
  const std::vector<std::string> parts = SplitAtUnderscore(taskcontent);
  // Two parts mean exactly one "_": "Win _ stars" with 5 becomes "Win 5 stars", while "a_b_c" has
  // three parts and is returned unchanged.
  if (parts.size() != 2) return taskcontent;
  return parts[0] + std::to_string(needCount) + parts[1];
}

eng::RectTransform* TaskTag::IconPart() const {
  if (iconBg) return iconBg->rectTransform();
  return icon ? icon->rectTransform() : nullptr;
}

eng::RectTransform* TaskTag::TextPart() const {
  if (textBg) return textBg->rectTransform();
  return m_text ? m_text->rectTransform() : nullptr;
}

// The slides call back through this tag, so they end with it.
void TaskTag::OnDestroy() {
  if (eng::RectTransform* part = IconPart()) eng::Tweens::Kill(part);
  if (eng::RectTransform* part = TextPart()) eng::Tweens::Kill(part);
}

void TaskTag::OnEnable() {
  // Read once, because on a later enable the parts may still stand at the left, and that would be
  // taken for their centre.
  if (!centresRead_) {
    // Anchored positions: a template's local positions settle only at its
    // first layout.
    if (eng::RectTransform* part = IconPart()) iconCenterX = part->anchoredPosition().x;
    if (eng::RectTransform* part = TextPart()) textCenterX = part->anchoredPosition().x;
    centresRead_ = true;
  }
  ShowLevelTarget();
}

void TaskTag::ShowLevelTarget() {
  const std::uint32_t level = static_cast<std::uint32_t>(PlayerData::Instance().my_GameData.NowLevel);
  for (std::size_t i = 0; i < Struct_Target::Count(); ++i) {
    const Struct_Target* row = Struct_Target::Row(i);
    if (row && row->level == level) {
      ShowParts(true);
      ReturnToCentre();
      Init(*row);
      return;
    }
  }
  ShowParts(false);
}

// A new level starts with the tag in the middle, whatever it was doing when
// the last one ended.
void TaskTag::ReturnToCentre() {
  auto place = [](eng::RectTransform* part, float x) {
    if (!part) return;
    // A slide left running would go on moving the part away from the place set next.
    eng::Tweens::Kill(part);
    part->set_anchoredPosition({x, part->anchoredPosition().y});
  };
  place(IconPart(), iconCenterX);
  place(TextPart(), textCenterX);
  isLeft = false;
}

void TaskTag::ShowParts(bool shown) {
  if (eng::RectTransform* part = IconPart()) part->gameObject()->SetActive(shown);
  if (eng::RectTransform* part = TextPart()) part->gameObject()->SetActive(shown);
}

void TaskTag::Init(const Struct_Target& data) {
  if (icon) {
    if (ResourceMgr* resources = ResourceMgr::Instance()) icon->sprite = resources->GetSprite(data.icon);
    icon->SetNativeSize();
  }
  if (m_text) m_text->set_text(TargetText(data.taskcontent, data.needCount));
  _toLeftTime = 0.0f;
  // ReturnToCentre has already cleared isLeft when ShowLevelTarget calls Init, so this matters to
  // a direct call made while the tag is at the left.
  if (isLeft) SlideBack();
}

void TaskTag::Update() {
  if (isLeft) return;
  _toLeftTime += eng::Time::deltaTime();
  if (_toLeftTime <= toLeftTime) return;
  // isLeft stays false until the text slide ends. Without this reset the slide would be killed and
  // started again on every frame.
  _toLeftTime = 0.0f;
  SlideLeft();
}

void TaskTag::OnClickIcon() { SlideBack(); }

// A new slide replaces one under way, so a tap during the slide-off is not
// undone when that slide ends.
void TaskTag::SlideLeft() {
  eng::RectTransform* iconPart = IconPart();
  eng::RectTransform* textPart = TextPart();
  if (iconPart) {
    eng::Tweens::Kill(iconPart);
    eng::DOAnchorPosX(iconPart, iconLeftPointX, moveTime);
  }
  // With no text slide there is no completion to wait for, so the flag changes at once.
  if (!textPart) {
    isLeft = true;
    return;
  }
  eng::Tweens::Kill(textPart);
  eng::DOAnchorPosX(textPart, textLeftPointX, moveTimeText).OnComplete([this] { isLeft = true; });
}

void TaskTag::SlideBack() {
  eng::RectTransform* iconPart = IconPart();
  eng::RectTransform* textPart = TextPart();
  if (iconPart) {
    eng::Tweens::Kill(iconPart);
    eng::DOAnchorPosX(iconPart, iconCenterX, moveTime);
  }
  if (!textPart) {
    isLeft = false;
    return;
  }
  eng::Tweens::Kill(textPart);
  eng::DOAnchorPosX(textPart, textCenterX, moveTimeText).OnComplete([this] { isLeft = false; });
}

}  // namespace qb
