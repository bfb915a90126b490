/*
 * Enters the kit components in the engine's type registry, so that each type and its listed
 * members can be reached through a text name. One function does it all in a single chain per type:
 * Register names the type, Field and Method pair a name with a member pointer, and Base links a
 * derived kit to its parent. The text and the C++ name are separate, so renaming a member in code
 * leaves its registered name as it was. Members that a kit works out for itself are partly left
 * out, such as the selected tab of TabColourKit.
 */
#include "game/kits/KitComponents.h"

#include "game/kits/AutoMoveComponent.h"
#include "game/kits/RorateKit.h"
#include "game/kits/SkeletonKit.h"
#include "game/kits/TabColourKit.h"
#include "game/kits/UIAdaptiveSizeDeltaKit.h"
#include "game/kits/UIPagingKit.h"
#include "game/kits/UIPulleyMoveKit.h"
#include "game/kits/rotatetest.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace qb {

using Palvo::AutoMoveComponent;

void RegisterKitComponents() {
  auto& types = eng::TypeRegistry::Get();
  // These are plain member pointers taken from a free function, so each member listed has to be
  // accessible from outside its class. Making one private stops this from compiling unless its
  // entry goes too.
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
  // An anima left unset is filled in by SkeletonKit::Awake from the same object, so the field is
  // needed only for a graphic that sits elsewhere.
  types.Register<Palvo::SkeletonKit>("SkeletonKit")
      .Field("useSkeleton", &Palvo::SkeletonKit::useSkeleton)
      .Field("anima", &Palvo::SkeletonKit::anima)
      .Method("PlayAnimation", &Palvo::SkeletonKit::PlayAnimation);
  types.Register<rotatetest>("rotatetest");
  // For a horizontal pager, Start overwrites width with the grid's cell width. A value set through
  // this field counts only when contents has no grid layout.
  types.Register<Palvo::UIPagingKit>("UIPagingKit")
      .Field("Mytype", &Palvo::UIPagingKit::Mytype)
      .Field("leftBtn", &Palvo::UIPagingKit::leftBtn)
      .Field("rightBtn", &Palvo::UIPagingKit::rightBtn)
      .Field("contents", &Palvo::UIPagingKit::contents)
      .Field("nowPage", &Palvo::UIPagingKit::nowPage)
      .Field("maxPage", &Palvo::UIPagingKit::maxPage)
      .Field("width", &Palvo::UIPagingKit::width);
  // ResetButton is the entry that needs no argument: it runs OnClick(0), so the first rectangle
  // grows and the others shrink. OnClick itself takes an index and is not registered.
  types.Register<Palvo::UIAdaptiveSizeDeltaKit>("UIAdaptiveSizeDeltaKit")
      .Field("type", &Palvo::UIAdaptiveSizeDeltaKit::type)
      .Field("ease", &Palvo::UIAdaptiveSizeDeltaKit::ease)
      .Field("TargetList", &Palvo::UIAdaptiveSizeDeltaKit::TargetList)
      .Field("TargetBtnList", &Palvo::UIAdaptiveSizeDeltaKit::TargetBtnList)
      .Field("autoCal", &Palvo::UIAdaptiveSizeDeltaKit::autoCal)
      .Field("delta", &Palvo::UIAdaptiveSizeDeltaKit::delta)
      .Field("startAdaptive", &Palvo::UIAdaptiveSizeDeltaKit::startAdaptive)
      .Field("maxId", &Palvo::UIAdaptiveSizeDeltaKit::maxId)
      .Field("showLog", &Palvo::UIAdaptiveSizeDeltaKit::showLog)
      .Field("maxVal", &Palvo::UIAdaptiveSizeDeltaKit::maxVal)
      .Field("minVal", &Palvo::UIAdaptiveSizeDeltaKit::minVal)
      .Method("ResetButton", &Palvo::UIAdaptiveSizeDeltaKit::ResetButton);
  // These are the same five fields that RorateKit::Init writes, so a spinner can be set up either
  // by field or by code. Update reads them afresh each time, so a change shows at its next run.
  types.Register<Palvo::RorateKit>("RorateKit")
      .Field("rorateType", &Palvo::RorateKit::rorateType)
      .Field("speed", &Palvo::RorateKit::speed)
      .Field("type", &Palvo::RorateKit::type)
      .Field("moreDirection", &Palvo::RorateKit::moreDirection)
      .Field("type2", &Palvo::RorateKit::type2);
  types.Register<TabColourKit>("TabColourKit")
      .Field("textList", &TabColourKit::textList)
      .Field("btnList", &TabColourKit::btnList)
      .Field("img1List", &TabColourKit::img1List)
      .Field("img2List", &TabColourKit::img2List)
      .Field("gary", &TabColourKit::gary)
      .Field("selectedColour", &TabColourKit::selectedColour)
      .Field("unselectedSprites", &TabColourKit::unselectedSprites)
      .Field("selectedSprites", &TabColourKit::selectedSprites)
      .Field("resetOnEnable", &TabColourKit::resetOnEnable)
      .Method("ResetButton", &TabColourKit::ResetButton);
  // Adds no members of its own: the fields and ResetButton come from the TabColourKit entry
  // through Base, and only the sprite names set in its constructor differ.
  types.Register<WarehouseView_ChageBtnColor>("WarehouseView_ChageBtnColor").Base<TabColourKit>();
  // Awake replaces container with the scroll view's content when scrollView is set, and derives
  // further values from bottom, bigScale and smallScale. Changing those three after Awake leaves
  // the derived values behind. SetPosWithIndex passes the string ApplyCatEyes to Invoke, so keep
  // that spelling and the registered name the same.
  types.Register<UIPulleyMoveKit>("UIPulleyMoveKit")
      .Field("stopSpeed", &UIPulleyMoveKit::stopSpeed)
      .Field("scrollView", &UIPulleyMoveKit::scrollView)
      .Field("grid", &UIPulleyMoveKit::grid)
      .Field("isCatEyes", &UIPulleyMoveKit::isCatEyes)
      .Field("bigScale", &UIPulleyMoveKit::bigScale)
      .Field("smallScale", &UIPulleyMoveKit::smallScale)
      .Field("container", &UIPulleyMoveKit::container)
      .Field("bottom", &UIPulleyMoveKit::bottom)
      .Method("ApplyCatEyes", &UIPulleyMoveKit::ApplyCatEyes)
      .Method("InitScale", &UIPulleyMoveKit::InitScale)
      .Method("Refresh", &UIPulleyMoveKit::Refresh)
      .Method("ToLeft", &UIPulleyMoveKit::ToLeft);
}

}  // namespace qb
