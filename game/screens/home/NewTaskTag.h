#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace qb {

struct Struct_Target;

// One level target on the home screen (the home screen has two): the
// target's icon on its kind of background, the count to reach and the
// description with the count in red. Lives on the home screen.
class NewTaskTag : public eng::Component {
 public:
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Image> bg;
  eng::Ref<eng::Text> iconNum;
  eng::Ref<eng::GameObject> iconNumBg;
  eng::Ref<eng::Text> targetText;

  void Init(const Struct_Target& row);
};

}  // namespace qb
