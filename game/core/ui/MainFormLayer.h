#pragma once

#include "game/core/ui/FormLayer.h"

#include "engine/core/Object.h"

#include <functional>

#include <glm/glm.hpp>

namespace eng {
class Transform;
}

namespace qb {

using GetRewardCallback = std::function<void()>;

// The layer of the ordinary screens (home, level, win, shop...). It also
// plays the reward fly-in: coins or diamonds bursting from a point and
// flying to a counter.
class MainFormLayer : public FormLayer {
 public:
  static MainFormLayer* Instance() { return instance_.get(); }

  void Awake() override;
  void OnDestroy() override;
  // Forgets the instance if it is this one.
  void Destory();

  // type 1: gold, otherwise diamonds. Between 10 and 14 icons burst around
  // startPos (world) and fly to target; callback (may be empty) runs once,
  // when the icon of the last pass lands.
  void GetRewardUIEffect(int type, const glm::vec3& startPos, eng::Transform* target, GetRewardCallback callback);

 private:
  static inline eng::Ref<MainFormLayer> instance_;
};

}  // namespace qb
