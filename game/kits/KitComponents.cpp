#include "game/kits/KitComponents.h"

#include "game/kits/AutoMoveComponent.h"
#include "game/kits/SkeletonKit.h"
#include "game/kits/rotatetest.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace qb {

using Palvo::AutoMoveComponent;

void RegisterKitComponents() {
  auto& types = eng::TypeRegistry::Get();
  types.Register<AutoMoveComponent>("AutoMoveComponent")
      .Field("startMove", &AutoMoveComponent::startMove)
      .Field("speed", &AutoMoveComponent::speed)
      .Field("easeType", &AutoMoveComponent::easeType)
      .Field("isLockY", &AutoMoveComponent::isLockY)
      .Field("IsLookAt", &AutoMoveComponent::IsLookAt)
      .Field("lookAtDelayTime", &AutoMoveComponent::lookAtDelayTime)
      .Field("IsLoop", &AutoMoveComponent::IsLoop)
      .Field("loopType", &AutoMoveComponent::loopType)
      .Field("pointList", &AutoMoveComponent::pointList)
      .Field("isCustome", &AutoMoveComponent::isCustome)
      .Field("easeTypeList", &AutoMoveComponent::easeTypeList)
      .Field("speedList", &AutoMoveComponent::speedList)
      .Field("is_random_list", &AutoMoveComponent::is_random_list)
      .Field("showLog", &AutoMoveComponent::showLog)
      .Field("backAndForthStep", &AutoMoveComponent::backAndForthStep)
      .Field("randomID", &AutoMoveComponent::randomID)
      .Field("i", &AutoMoveComponent::i)
      .Field("moveTime", &AutoMoveComponent::moveTime)
      .Field("is_walk", &AutoMoveComponent::is_walk)
      .Field("is_walked", &AutoMoveComponent::is_walked)
      .Method("Move", &AutoMoveComponent::Move)
      .Method("Stop", &AutoMoveComponent::Stop);
  types.Register<Palvo::SkeletonKit>("SkeletonKit")
      .Field("useSkeleton", &Palvo::SkeletonKit::useSkeleton)
      .Field("anima", &Palvo::SkeletonKit::anima)
      .Method("PlayAnimation", &Palvo::SkeletonKit::PlayAnimation);
  types.Register<rotatetest>("rotatetest");
}

}  // namespace qb
