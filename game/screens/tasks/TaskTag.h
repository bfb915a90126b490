#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace qb {

struct Struct_Target;

// The in-level target banner on the game screen: the level's first target
// with its icon, shown in the middle of the left side when the level
// starts; after a few seconds the text slides off and the icon tucks into
// the left edge, and a tap on the icon brings both back. The icon and the
// text move with their backgrounds (iconBg, textBg). Lives with the game
// screen; each opening shows the current level's target again.
class TaskTag : public eng::Component {
 public:
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> m_text;
  eng::Ref<eng::Image> iconBg;
  eng::Ref<eng::Image> textBg;
  eng::Ref<eng::Button> btn;
  // Where the icon and the text rest, read when the tag first becomes active.
  float iconCenterX = 0.0f;
  float textCenterX = 0.0f;
  float moveTime = 0.6f;
  float moveTimeText = 1.0f;
  float iconLeftPointX = -300.0f;
  float textLeftPointX = -1000.0f;
  float toLeftTime = 5.0f;
  float _toLeftTime = 0.0f;
  bool isLeft = false;

  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void Init(const Struct_Target& data);
  // The icon's click: both parts slide back to the middle.
  void OnClickIcon();

  // The description with the count put in at "_" (one "_" only).
  static std::string TargetText(const std::string& taskcontent, std::uint32_t needCount);

 private:
  // The current level's first target, or the tag hidden when it has none.
  void ShowLevelTarget();
  void ShowParts(bool shown);
  void ReturnToCentre();
  void SlideLeft();
  void SlideBack();
  eng::RectTransform* IconPart() const;
  eng::RectTransform* TextPart() const;

  bool centresRead_ = false;
};

}  // namespace qb
