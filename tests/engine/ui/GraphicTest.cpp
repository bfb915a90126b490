/*
 * Checks the geometry that UI graphics produce and the text rasterizer's output, without comparing
 * whole images. The drawing tests lay out a canvas, have UiLayout::BuildCanvas write it into a
 * quad batch, and examine areas, vertices, colours or clip commands. The text tests look at
 * stripped strings, pixel counts and line counts. Layout must be forced before a batch is built,
 * because the vertices take their positions from it.
 */
#include "UiTestSupport.h"

#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::MakeCanvas;
using test::MakeRect;

// Total triangle area and its centre of mass, enough to tell how much of an image is filled and on
// which side.
struct Coverage {
  float area = 0;
  glm::vec2 centroid{0.0f};
};

// Sums the triangles of a batch. The absolute value makes winding irrelevant, and overlapping
// triangles would count twice.
Coverage Cover(const QuadBatch& batch) {
  Coverage c;
  for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
    glm::vec2 a(batch.vertices[batch.indices[i]].position), b(batch.vertices[batch.indices[i + 1]].position),
        d(batch.vertices[batch.indices[i + 2]].position);
    float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    c.area += area;
    // Weighting each triangle's centre by its area makes the result independent of how the shape
    // is cut up.
    c.centroid += (a + b + d) / 3.0f * area;
  }
  // An empty batch keeps a centroid of zero instead of dividing by zero.
  if (c.area > 0) c.centroid /= c.area;
  return c;
}

TEST(ImageFill, FilledImagesCoverTheirFractionFromTheOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 centroidSign;  // where the filled part lies from the centre (0: either)
    // Radial fills sweep angles of the unit square, so these amounts are whole eighths, where area follows angle.
  };
  // The first case fills 0.4 of a bar spanning x 400 to 600. That is x 400 to 480 with its centre
  // at 440, 60 left of the middle, hence the sign -1.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.4f, {-1, 0}},
      {FillMethod::Horizontal, 1, true, 0.4f, {1, 0}},
      {FillMethod::Vertical, 1, true, 0.25f, {0, 1}},
      {FillMethod::Radial360, 0, true, 0.25f, {-1, -1}},  // from the bottom, clockwise: the lower-left quarter
      {FillMethod::Radial360, 0, false, 0.25f, {1, -1}},
      {FillMethod::Radial360, 2, true, 0.625f, {1, 0}},
      {FillMethod::Radial180, 0, true, 0.5f, {-1, 0}},
      {FillMethod::Radial90, 0, true, 0.5f, {-1, 1}},
      {FillMethod::Radial360, 0, true, 1.0f, {0, 0}},
  };
  Engine engine(test::ScreenOf(1280, 720));
  Canvas* canvas = MakeCanvas(false);
  RectTransform* rt = MakeRect("Bar", canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 300}, {200, 100});
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->type = ImageType::Filled;
  Canvas::ForceUpdateCanvases();
  for (const Case& c : cases) {
    // Packs the case into one number for failure messages: the last digit is the direction, the
    // tens digit the origin, and the rest the method.
    SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + c.clockwise);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->set_fillAmount(c.amount);
    QuadBatch batch;
    UiLayout::BuildCanvas(*canvas, nullptr, false, batch);
    Coverage cov = Cover(batch);
    // The allowed error is 0.2 percent of the full 20000, which is 40 square units.
    EXPECT_NEAR(cov.area, 200 * 100 * c.amount, 200 * 100 * 0.002f);
    glm::vec2 off = cov.centroid - glm::vec2(500, 300);
    // Multiplying by the sign turns both directions into one test: the centroid must lie more than
    // 1 unit to the expected side.
    for (int i = 0; i < 2; ++i)
      if (c.centroidSign[i] != 0) EXPECT_GT(off[i] * c.centroidSign[i], 1.0f) << "axis " << i;
  }
  // A negative amount is clamped to 0, and an image with nothing filled adds no geometry.
  image->set_fillAmount(-3);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  QuadBatch empty;
  UiLayout::BuildCanvas(*canvas, nullptr, false, empty);
  EXPECT_TRUE(empty.empty());
}

TEST(ImageDraw, SlicedSpriteKeepsItsBordersAndSiblingOrderIsDrawOrder) {
  Engine engine(test::ScreenOf(1280, 720));
  Canvas* canvas = MakeCanvas(false);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture2D::Solid(16, 16, 0xffffffffu);
  sprite->rect = {0, 0, 16, 16};
  sprite->border = {4, 4, 4, 4};
  RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 80});
  auto* image = panel->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  image->type = ImageType::Sliced;
  image->set_color({1, 0, 0, 1});
  RectTransform* top = MakeRect("Top", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  // Blue against the panel's red, so the colour of the last vertex shows which sibling was drawn
  // last.
  top->gameObject()->AddComponent<Image>()->set_color({0, 0, 1, 1});
  Canvas::ForceUpdateCanvases();
  QuadBatch batch;
  UiLayout::BuildCanvas(*canvas, nullptr, false, batch);
  // Nine slices for the panel and one quad for the plain image, with four vertices each.
  ASSERT_EQ(batch.vertices.size(), 10u * 4u);
  // The first slice is the bottom-left corner at the border's size.
  EXPECT_EQ(glm::vec2(batch.vertices[0].position), glm::vec2(100, 100));
  // Vertex 2 is the corner opposite vertex 0, so the slice measures 4 by 4 although the panel is
  // stretched to 200 by 80.
  EXPECT_EQ(glm::vec2(batch.vertices[2].position), glm::vec2(104, 104));
  EXPECT_EQ(batch.vertices.back().color, glm::vec4(0, 0, 1, 1));

  // Replaces the 200 by 80 size with the sprite's own 16 by 16.
  image->SetNativeSize();
  EXPECT_EQ(panel->sizeDelta(), glm::vec2(16, 16));
}

TEST(MaskDraw, ChildrenOfAMaskAreClippedToItsRectangle) {
  Engine engine(test::ScreenOf(1280, 720));
  Canvas* canvas = MakeCanvas(false);
  RectTransform* view = MakeRect("View", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 50}, {300, 200});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  // The item spans 50 to 550 on both axes, so it sticks out of the mask on the left, right and
  // top.
  MakeRect("Item", view, {0, 0}, {0, 0}, {0, 0}, {-50, 0}, {500, 500})->gameObject()->AddComponent<Image>();
  MakeRect("Outside", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
  Canvas::ForceUpdateCanvases();
  QuadBatch batch;
  UiLayout::BuildCanvas(*canvas, nullptr, false, batch);
  ASSERT_EQ(batch.commands.size(), 2u);  // the mask's own graphic is hidden
  EXPECT_TRUE(batch.commands[0].clipped);
  EXPECT_EQ(batch.commands[0].clip, Rect(100, 50, 300, 200));
  // The later sibling is not under the mask, so the clip must end with the mask's children.
  EXPECT_FALSE(batch.commands[1].clipped);
}

TEST(TextMarkup, TagsAreStrippedAndUnknownOnesKept) {
  struct Case {
    const char* in;
    const char* out;
  };
  // In the last case the bad colour value keeps the opening tag as text, yet the closing tag is
  // still removed.
  const Case cases[] = {
      {"Kill <color=#f40001>5</color> enemies", "Kill 5 enemies"},
      {"<color=red>a</color><b>b</b><i>c</i><size=20>d</size>", "abcd"},
      {"1 < 2 and <unknown>", "1 < 2 and <unknown>"},
      {"<color=#zz>x</color>", "<color=#zz>x"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripMarkup(c.in), c.out);
  EXPECT_TRUE(HasColorMarkup("a<color=#ff0000>b</color>"));
  EXPECT_FALSE(HasColorMarkup("plain"));
}

// Steps through the pixels four bytes at a time and hands the test a pointer to each pixel's first
// channel. Index 3 is alpha.
int CountPixels(const Texture2D& t, const std::function<bool(const std::uint8_t*)>& test) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < t.pixels.size(); i += 4)
    if (test(&t.pixels[i])) ++n;
  return n;
}

TEST(TextRaster, LatinCjkColourRunsAndWrapping) {
  // The rasterizer needs real font files, so a machine without them skips the test instead of
  // failing.
  if (Fonts::LatinFile().empty() || Fonts::CjkFile().empty()) GTEST_SKIP() << "fonts are not installed";
  TextRequest req;
  req.pixelSize = 24;
  req.box = {300, 40};
  req.text = "加载中...";
  TextBitmap cjk;
  ASSERT_TRUE(RasterizeText(req, cjk));
  EXPECT_GT(CountPixels(*cjk.texture, [](const std::uint8_t* p) { return p[3] > 128; }), 100);

  req.text = "Kill <color=#ff0000>five</color> enemies";
  // The base colour is blue and the tagged word red, so finding solid pixels of both shows that
  // the tag affects its own run alone.
  req.baseColor = Color(0, 0, 1, 1);
  TextBitmap runs;
  ASSERT_TRUE(RasterizeText(req, runs));
  EXPECT_GT(CountPixels(*runs.texture, [](const std::uint8_t* p) { return p[3] > 200 && p[0] > 200 && p[2] < 50; }), 20);
  EXPECT_GT(CountPixels(*runs.texture, [](const std::uint8_t* p) { return p[3] > 200 && p[2] > 200 && p[0] < 50; }), 20);
  EXPECT_EQ(runs.lineCount, 1);

  req.text = "a rather long line of words that cannot fit";
  req.box = {120, 200};
  TextBitmap wrapped;
  ASSERT_TRUE(RasterizeText(req, wrapped));
  EXPECT_GT(wrapped.lineCount, 2);
  EXPECT_EQ(wrapped.texture->width, 120);
  req.truncate = true;
  // The 30-unit height has room for one line of 24-pixel text, so truncation must drop the rest.
  // The bitmap is reused, so its old line count must be replaced.
  req.box = {120, 30};
  ASSERT_TRUE(RasterizeText(req, wrapped));
  EXPECT_EQ(wrapped.lineCount, 1);
}

}  // namespace
}  // namespace eng
