#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace qb {

struct Struct_roulette;

// One slot of the lottery wheel: its caption, its icon (gold and diamonds)
// or model (a weapon or a skin), and the highlight the arrow lights when it
// passes. Lives on the cached lottery screen; the screen gives it its row
// when it is set up and again when the last slot's prize changes.
class LotteryItem : public eng::Component {
 public:
  eng::Ref<eng::GameObject> selectBg;
  eng::Ref<eng::Transform> modelRoot;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> rewardName;
  eng::Color normalColor;
  const Struct_roulette* data = nullptr;

  void Awake() override;
  void InitData(const Struct_roulette* row);
  void UpdateSelectedState(bool isSelect);

 private:
  eng::Ref<eng::GameObject> model_;
};

// The prize kinds of the wheel's rows.
enum class LotteryPrize { Gold = 1, Diamond = 2, Weapon = 3, Skin = 4 };

// Places the template at `path` under `parent` on the reward-model layer;
// none, with the missing template logged, when it does not exist.
eng::GameObject* PlaceLotteryModel(const std::string& path, eng::Transform* parent);

}  // namespace qb
