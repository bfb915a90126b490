/*
 * Describes the UI components to the type registry so that their fields can be loaded from JSON.
 * The first half gives the spelling of enum values, one FieldTraits specialization per enum, each
 * handing its name table to LoadEnumField. RegisterUiComponents then binds key names to members,
 * with custom loaders where a value must pass through a setter or be unpacked into another type.
 * The specializations stand before that function because C++ requires them to be declared before
 * the first use that would instantiate them.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/EnumField.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng {

// The strings are the template's spelling and are independent of the C++ names, so renaming an
// enumerator keeps existing templates valid as long as its string stays. The table is static, so
// it is built once rather than on each load.
template <>
struct FieldTraits<RenderMode> {
  static bool Load(RenderMode& v, const nlohmann::json& j, LoadContext&) {
    static const std::pair<const char*, RenderMode> names[] = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                               {"WorldSpace", RenderMode::WorldSpace}};
    return LoadEnumField(v, j, names);
  }
};
template <>
struct FieldTraits<ImageType> {
  static bool Load(ImageType& v, const nlohmann::json& j, LoadContext&) {
    static const std::pair<const char*, ImageType> names[] = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
    return LoadEnumField(v, j, names);
  }
};
template <>
struct FieldTraits<FillMethod> {
  static bool Load(FillMethod& v, const nlohmann::json& j, LoadContext&) {
    static const std::pair<const char*, FillMethod> names[] = {{"Horizontal", FillMethod::Horizontal},
                                                               {"Vertical", FillMethod::Vertical},
                                                               {"Radial90", FillMethod::Radial90},
                                                               {"Radial180", FillMethod::Radial180},
                                                               {"Radial360", FillMethod::Radial360}};
    return LoadEnumField(v, j, names);
  }
};
// The vertical part of a name comes first, then the horizontal one; the middle row says Middle
// while the middle column says Center.
template <>
struct FieldTraits<TextAnchor> {
  static bool Load(TextAnchor& v, const nlohmann::json& j, LoadContext&) {
    static const std::pair<const char*, TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return LoadEnumField(v, j, names);
  }
};
// Kept apart from the vertical table although both have Overflow: the type of the field picks the
// table, so Truncate is not among the names offered for a horizontal field.
template <>
struct FieldTraits<HorizontalWrapMode> {
  static bool Load(HorizontalWrapMode& v, const nlohmann::json& j, LoadContext&) {
    static const std::pair<const char*, HorizontalWrapMode> names[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                                                       {"Overflow", HorizontalWrapMode::Overflow}};
    return LoadEnumField(v, j, names);
  }
};
template <>
struct FieldTraits<VerticalWrapMode> {
  static bool Load(VerticalWrapMode& v, const nlohmann::json& j, LoadContext&) {
    static const std::pair<const char*, VerticalWrapMode> names[] = {{"Truncate", VerticalWrapMode::Truncate},
                                                                     {"Overflow", VerticalWrapMode::Overflow}};
    return LoadEnumField(v, j, names);
  }
};
template <>
struct FieldTraits<ScrollRect::MovementType> {
  static bool Load(ScrollRect::MovementType& v, const nlohmann::json& j, LoadContext&) {
    using M = ScrollRect::MovementType;
    static const std::pair<const char*, M> names[] = {{"Unrestricted", M::Unrestricted}, {"Elastic", M::Elastic}, {"Clamped", M::Clamped}};
    return LoadEnumField(v, j, names);
  }
};
// These four spellings also occur for TextAnchor but map to a different type, so a change to one
// table leaves the other alone.
template <>
struct FieldTraits<GridLayoutGroup::Corner> {
  static bool Load(GridLayoutGroup::Corner& v, const nlohmann::json& j, LoadContext&) {
    using C = GridLayoutGroup::Corner;
    static const std::pair<const char*, C> names[] = {
        {"UpperLeft", C::UpperLeft}, {"UpperRight", C::UpperRight}, {"LowerLeft", C::LowerLeft}, {"LowerRight", C::LowerRight}};
    return LoadEnumField(v, j, names);
  }
};
// Distinct from RectTransform::Axis, which has the same two enumerators but gets no traits here.
template <>
struct FieldTraits<GridLayoutGroup::Axis> {
  static bool Load(GridLayoutGroup::Axis& v, const nlohmann::json& j, LoadContext&) {
    using A = GridLayoutGroup::Axis;
    static const std::pair<const char*, A> names[] = {{"Horizontal", A::Horizontal}, {"Vertical", A::Vertical}};
    return LoadEnumField(v, j, names);
  }
};
template <>
struct FieldTraits<GridLayoutGroup::Constraint> {
  static bool Load(GridLayoutGroup::Constraint& v, const nlohmann::json& j, LoadContext&) {
    using C = GridLayoutGroup::Constraint;
    static const std::pair<const char*, C> names[] = {
        {"Flexible", C::Flexible}, {"FixedColumnCount", C::FixedColumnCount}, {"FixedRowCount", C::FixedRowCount}};
    return LoadEnumField(v, j, names);
  }
};

// Members ending in an underscore are bound directly; for RectTransform and Text this relies on
// their friend declaration, so a change to this function's name or signature must be repeated
// there.
void RegisterUiComponents() {
  // Runs on every call, ahead of the guard below, so it has to cope with repeated calls itself.
  RegisterRenderComponents();
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call returns at once instead of registering the types
  // twice.
  done = true;
  auto& r = TypeRegistry::Get();
  {
    auto b = r.Register<RectTransform>("RectTransform");
    // The CopyOnly members take no key name, so a template cannot spell them. pendingAnchored_
    // belongs with anchored_: it tells that the stored position still waits for layout, which a
    // duplicate made before that pass needs to know as well.
    b.Base<Transform>()
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .CopyOnly(&RectTransform::anchorRef_)
        .CopyOnly(&RectTransform::pendingAnchored_);
    // Loading goes through SetAnchoredPending instead of writing anchored_ alone, so the local
    // position is left as it is until the next layout pass, when the parent's rectangle is known.
    b.Field("anchoredPosition", &RectTransform::anchored_, [](RectTransform& t, const nlohmann::json& j, LoadContext& ctx) {
      glm::vec2 p;
      // Parsed into a temporary, so a malformed value returns false with the transform unchanged.
      if (!FieldTraits<glm::vec2>::Load(p, j, ctx)) return false;
      t.SetAnchoredPending(p);
      return true;
    });
    // The offsets are another spelling of the anchored position and size.
    b.Field("offsetMin", &RectTransform::sizeDelta_, [](RectTransform& t, const nlohmann::json& j, LoadContext& ctx) {
      glm::vec2 p;
      if (!FieldTraits<glm::vec2>::Load(p, j, ctx)) return false;
      // The binding names sizeDelta_, but the setter does the storing, because moving one corner
      // affects the position as well as the size.
      t.set_offsetMin(p);
      return true;
    });
    // The third key bound to sizeDelta_: the sizeDelta key fills it directly, the two offsets
    // through their setters.
    b.Field("offsetMax", &RectTransform::sizeDelta_, [](RectTransform& t, const nlohmann::json& j, LoadContext& ctx) {
      glm::vec2 p;
      if (!FieldTraits<glm::vec2>::Load(p, j, ctx)) return false;
      t.set_offsetMax(p);
      return true;
    });
  }
  // Registered ahead of Image, RawImage and Text, which name it as their base and so do not list
  // color and raycastTarget again.
  r.Register<Graphic>("Graphic").Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget);
  {
    // SetNativeSize is the only method bound in this function; the other entries are data.
    // fillAmount is stored straight into fillAmount_, with no setter run.
    auto b = r.Register<Image>("Image");
    b.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillAmount", &Image::fillAmount_)
        .Method("SetNativeSize", &Image::SetNativeSize);
  }
  {
    auto b = r.Register<RawImage>("RawImage");
    b.Base<Graphic>().Field("texture", &RawImage::texture2D);
    b.Field("uvRect", &RawImage::uvRect, [](RawImage& img, const nlohmann::json& j, LoadContext& ctx) {
      glm::vec4 v;
      if (!FieldTraits<glm::vec4>::Load(v, j, ctx)) return false;
      // The four numbers are x, y, width and height: (0.5, 0, 0.5, 1) gives a rectangle that
      // starts at x = 0.5 and is 0.5 wide and 1 high.
      img.uvRect = {v.x, v.y, v.z, v.w};
      return true;
    });
  }
  // The bitmap cache is not bound and needs no reset after loading: each field listed here feeds
  // the key in Text::Populate, so a value that alters the key brings a new bitmap at the next
  // draw.
  r.Register<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("supportRichText", &Text::supportRichText)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow);
  // Takes no Graphic base; the graphic it refers to is a field of its own, targetGraphic.
  r.Register<Button>("Button")
      .Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("colorTint", &Button::colorTint)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor);
  r.Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("cameraTag", &Canvas::cameraTag)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("constantScaleFactor", &Canvas::constantScaleFactor);
  r.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  r.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
  // Drag state and velocity are left out, so a template carries settings only. content may stay
  // unset, in which case the drag handlers and LateUpdate return early; an unset viewport falls
  // back to the object's own rectangle.
  r.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);
  // The nested enums of this class load by name through the Corner, Axis and Constraint tables
  // above.
  r.Register<GridLayoutGroup>("GridLayoutGroup")
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("padding", &GridLayoutGroup::padding)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("childAlignment", &GridLayoutGroup::childAlignment)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  r.Register<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::dragThreshold).Field("readInput", &EventSystem::readInput);
}

}  // namespace eng
