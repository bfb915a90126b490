/*
 * Checks how anchors, pivots, offsets, grids and canvas scaling turn into rectangles on screen,
 * and how a canvas picks and uses its camera. Most tests build an engine with a given screen size,
 * place rectangles under a canvas, force a canvas update and compare pixel rectangles with figures
 * worked out by hand. The forced update has to come after the last change and before the pixels
 * are read. Rectangles are given by their bottom-left corner, with y pointing up.
 */
#include "UiTestSupport.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::MakeCanvas;
using test::MakeRect;
using test::PixelRect;

// Compares with a tolerance, since scaled positions are float results and rarely match exactly.
void ExpectRect(const Rect& a, const Rect& b, float tol = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.width, b.width, tol);
  EXPECT_NEAR(a.height, b.height, tol);
}

// The pixel rectangle follows the scale factor, while the anchored position must read back exactly
// as it was set.
TEST(RectTransformLayout, AnchorsPivotAndScaleFactorPlaceRectangles) {
  struct Case {
    int w, h;
    float match;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    Rect pixels;
  };
  // At 1920x1080 the scale is 1920 / 1280 = 1.5, so the badge's right edge is 1920 - 20 * 1.5 =
  // 1890 and its left edge 1890 - 150 = 1740. At 2560x1080, matching width gives a scale of 2 and
  // matching height gives 1080 / 720 = 1.5. For stretched axes the size is added to the parent's,
  // so -40 turns 1280 into 1240.
  const Case cases[] = {
      // Top-right badge at the reference size, a larger screen, and a wider one matched by width or height.
      {1280, 720, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}, {1160, 600, 100, 100}},
      {1920, 1080, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}, {1740, 900, 150, 150}},
      {2560, 1080, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}, {2320, 840, 200, 200}},
      {2560, 1080, 1, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}, {2380, 900, 150, 150}},
      // Stretched with a 20-unit margin.
      {1280, 720, 0, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1240, 680}},
      // Centred, pivot in the middle.
      {1280, 720, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {640, 260, 200, 100}},
      // Bottom-left corner, pivot at the corner.
      {1920, 1080, 0.5f, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 20}, {15, 15, 75, 30}},
      // Along the top edge, stretched in x.
      {1280, 720, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 50}, {50, 660, 1180, 50}},
  };
  for (const Case& c : cases) {
    Engine engine(test::ScreenOf(c.w, c.h));
    Canvas* canvas = MakeCanvas();
    // Set before the update, which is where the scale factor takes effect.
    canvas->matchWidthOrHeight = c.match;
    RectTransform* rt = MakeRect("W", canvas->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    Canvas::ForceUpdateCanvases();
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
    ExpectRect(PixelRect(*rt), c.pixels);
    EXPECT_EQ(rt->anchoredPosition(), c.position);
  }
}

TEST(RectTransformLayout, AnchoredPositionSurvivesAScreenResize) {
  Engine engine(test::ScreenOf(1280, 720));
  Canvas* canvas = MakeCanvas();
  RectTransform* badge = MakeRect("Badge", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
  RectTransform* inner = MakeRect("Inner", badge, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {10, 10});
  Canvas::ForceUpdateCanvases();
  // The badge's corner is at {1160, 600}, and the child adds its own 10 units on each axis.
  ExpectRect(PixelRect(*inner), {1170, 610, 10, 10});
  Screen::Set(1920, 1080);
  Canvas::ForceUpdateCanvases();
  ExpectRect(PixelRect(*badge), {1740, 900, 150, 150});
  // The child's offset scales as well: 1740 + 10 * 1.5 = 1755 and 900 + 15 = 915.
  ExpectRect(PixelRect(*inner), {1755, 915, 15, 15});
  EXPECT_EQ(badge->anchoredPosition(), glm::vec2(-20, -20));
}

TEST(RectTransformLayout, OffsetsStretchOverTheParent) {
  Engine engine(test::ScreenOf(1280, 720));
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  // The uneven pivot and the leftover position and size are there to show that the offsets
  // override them.
  RectTransform* form = MakeRect("Form", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.3f, 0.8f}, {55, -12}, {30, 40});
  form->anchorMin = {0, 0};
  form->anchorMax = {1, 1};
  // Offsets are measured from the anchors, so with the anchors on the parent's corners, zero
  // offsets make the form cover the parent exactly.
  form->set_offsetMin({0, 0});
  form->set_offsetMax({0, 0});
  Canvas::ForceUpdateCanvases();
  ExpectRect(PixelRect(*form), PixelRect(*panel));
  for (glm::vec2 v : {form->sizeDelta(), form->offsetMin(), form->offsetMax()}) {
    EXPECT_NEAR(v.x, 0, 1e-4);
    EXPECT_NEAR(v.y, 0, 1e-4);
  }
  // The local rectangle is relative to the pivot: -0.3 * 400 = -120 and -0.8 * 300 = -240.
  ExpectRect(form->rect(), {-120, -240, 400, 300});
}

TEST(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition) {
  Engine engine(test::ScreenOf(1280, 720));
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Label", canvas->transform(), {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 30});
  glm::vec3 local = rt->localPosition();
  // Adding 100 to the local y raises the anchored y from -20 to 80. The value is checked again
  // after an update because layout must not undo the move.
  rt->set_localPosition(local + glm::vec3(0, 100, 0));
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(20, 80));
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(20, 80));
  // The anchor is at the top of the screen and the pivot at the top of the label, so the upper
  // edge is 720 + 80 = 800, above the screen.
  EXPECT_NEAR(PixelRect(*rt).yMax(), 800, 1e-3);
  rt->set_anchoredPosition3D({5, 6, 3000});
  EXPECT_EQ(rt->anchoredPosition3D(), glm::vec3(5, 6, 3000));
  EXPECT_EQ(rt->localPosition().z, 3000);
}

TEST(RectTransformLayout, ReparentedWidgetKeepsItsAnchoredPosition) {
  Engine engine(test::ScreenOf(1280, 720));
  Canvas* canvas = MakeCanvas();
  RectTransform* left = MakeRect("Left", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  RectTransform* right = MakeRect("Right", canvas->transform(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {300, 300});
  RectTransform* item = MakeRect("Item", left, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20});
  // With false the anchored position is kept, not the place on screen, so the item moves to the
  // same corner of its new parent.
  item->SetParent(right, false);
  Canvas::ForceUpdateCanvases();
  ExpectRect(PixelRect(*item), {1280 - 10 - 20, 300 - 10 - 20, 20, 20});
}

TEST(RectTransformLayout, GridPlacesActiveChildrenInRows) {
  Engine engine(test::ScreenOf(1280, 720));
  Canvas* canvas = MakeCanvas();
  RectTransform* grid = MakeRect("Grid", canvas->transform(), {0, 1}, {0, 1}, {0, 1}, {100, -100}, {330, 400});
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = {100, 50};
  layout->spacing = {10, 5};
  std::vector<RectTransform*> cells;
  // The cells' own anchors and 1 by 1 size are there to be overridden by the grid.
  for (int i = 0; i < 6; ++i) cells.push_back(MakeRect("Cell", grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
  cells[1]->gameObject()->SetActive(false);
  Canvas::ForceUpdateCanvases();
  // Three columns fit in 330 units; the inactive cell takes no place.
  const float gridLeft = 100, gridTop = 620;
  // Offsets right and down from the grid's top-left corner, in steps of 100 + 10 and 50 + 5. Entry
  // 1 belongs to the inactive cell and is not read.
  const glm::vec2 expected[] = {{0, 0}, {0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}};
  for (int i : {0, 2, 3, 4, 5}) {
    SCOPED_TRACE(i);
    // Taking off the cell height of 50 turns a top edge into the bottom edge that Rect stores.
    ExpectRect(PixelRect(*cells[i]), {gridLeft + expected[i].x, gridTop - expected[i].y - 50, 100, 50});
  }
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 2;
  layout->startCorner = GridLayoutGroup::Corner::UpperRight;
  Canvas::ForceUpdateCanvases();
  // Filling starts at the right, so the first cell takes the second column, yet the two-column
  // block itself stays at the grid's left edge. Cell 2 comes next because cell 1 is inactive.
  ExpectRect(PixelRect(*cells[0]), {gridLeft + 110, gridTop - 50, 100, 50});
  ExpectRect(PixelRect(*cells[2]), {gridLeft, gridTop - 50, 100, 50});
}

TEST(RectTransformLayout, ACanvasTakesTheFirstTaggedCameraInDrawOrder) {
  Engine engine(test::ScreenOf(1280, 720));
  auto tagged = [](const char* name, float depth) {
    GameObject* object = GameObject::Create(name);
    object->set_tag("UICamera");
    auto* cam = object->AddComponent<Camera>();
    cam->depth = depth;
    return cam;
  };
  Camera* late = tagged("Late", 5);
  Camera* early = tagged("Early", -2);
  // It has the lowest depth of all, so choosing it would mean the tag was ignored.
  GameObject::Create("Untagged")->AddComponent<Camera>()->depth = -10;
  Canvas* canvas = MakeCanvas();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->cameraTag = "UICamera";
  EXPECT_EQ(canvas->eventCamera(), early);
  // No canvas update follows, so eventCamera must reflect a changed depth straight away.
  early->depth = 9;
  EXPECT_EQ(canvas->eventCamera(), late);
  // Equal depths: the one enabled first.
  early->depth = 5;
  EXPECT_EQ(canvas->eventCamera(), late);
  // A disabled camera is passed over, even though it would win the tie.
  late->set_enabled(false);
  EXPECT_EQ(canvas->eventCamera(), early);
}

TEST(RectTransformLayout, CameraCanvasConvertsBetweenScreenAndRectangles) {
  Engine engine(test::ScreenOf(1280, 720));
  GameObject* camObject = GameObject::Create("UICamera");
  camObject->set_tag("UICamera");
  camObject->transform()->set_position({0, 0, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  // The orthographic size is half the view height, so the view is 10 units tall.
  cam->orthographicSize = 5;
  Canvas* canvas = MakeCanvas();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->cameraTag = "UICamera";
  canvas->planeDistance = 10;
  RectTransform* badge = MakeRect("Badge", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
  RectTransform* frame = MakeRect("Frame", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(canvas->eventCamera(), cam);
  // 720 pixels cover 10 world units.
  EXPECT_NEAR(canvas->transform()->lossyScale().x, 10.0f / 720.0f, 1e-6);
  glm::vec3 corners[4];
  badge->GetWorldCorners(corners);
  // Corner 2 is the top-right one, 20 units in from the screen edges: 1280 - 20 = 1260 and 720 -
  // 20 = 700.
  glm::vec2 topRight = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  EXPECT_NEAR(topRight.x, 1260, 1e-2);
  EXPECT_NEAR(topRight.y, 700, 1e-2);

  glm::vec2 local;
  // The frame's pivot is at the screen centre {640, 360}, so this point is {100, 50} in local
  // units.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*frame, {740, 410}, cam, local));
  EXPECT_NEAR(local.x, 100, 1e-2);
  EXPECT_NEAR(local.y, 50, 1e-2);
  // The frame covers x 440 to 840 and y 210 to 510, so x 800 is inside and x 900 is outside.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*frame, {800, 500}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*frame, {900, 500}, cam));
  // The screen centre is the world point in front of the camera.
  glm::vec3 centre = cam->ScreenToWorldPoint({640, 360, 0});
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
}

}  // namespace
}  // namespace eng
