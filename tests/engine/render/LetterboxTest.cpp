#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Letterbox, KeepsTheShapeCentredWithBarsOnTheSidesLeftOver) {
  struct Case {
    glm::ivec2 area;
    float aspect;
    PixelRect expected;
  };
  const Case cases[] = {
      {{1280, 720}, 16.0f / 9.0f, {{0, 0}, {1280, 720}}},      // the shape it opened with
      {{1000, 1000}, 16.0f / 9.0f, {{0, 218}, {1000, 563}}},   // bars above and below
      {{2000, 720}, 16.0f / 9.0f, {{360, 0}, {1280, 720}}},    // bars left and right
      {{1281, 720}, 16.0f / 9.0f, {{0, 0}, {1280, 720}}},      // a pixel over: a bar of nothing on one side
      {{800, 600}, 0.0f, {{0, 0}, {800, 600}}},                 // no shape asked: the whole window
      {{1, 1000}, 16.0f / 9.0f, {{0, 499}, {1, 1}}},             // a sliver still draws a pixel
      {{0, 0}, 16.0f / 9.0f, {{0, 0}, {0, 0}}},                  // a minimised window
  };
  for (const Case& c : cases) {
    const PixelRect r = Letterbox(c.area, c.aspect);
    EXPECT_EQ(r.size, c.expected.size) << c.area.x << "x" << c.area.y;
    EXPECT_EQ(r.origin, c.expected.origin) << c.area.x << "x" << c.area.y;
  }
}

}  // namespace
}  // namespace eng
