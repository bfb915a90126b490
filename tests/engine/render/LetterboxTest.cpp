#include "engine/render/Letterbox.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include "tests/engine/render/GlFixture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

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

// A square window showing a picture of 16:9: the game draws at the
// picture's size, and what reaches the window is that picture across the
// middle with black bars above and below.
TEST(Letterbox, ASquareWindowShowsTheWidePictureBetweenBlackBars) {
  test::GlFixture gl;
  QB_START_GL(gl, 400, 400);
  GameObject* go = GameObject::Create("Camera");
  auto* cam = go->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::Red();
  gl.renderer->set_pictureAspect(16.0f / 9.0f);
  gl.engine->RunFrame();

  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 225);
  EXPECT_EQ(gl.renderer->picture(), (PixelRect{{0, 87}, {400, 225}}));
  ASSERT_TRUE(gl.Grab());
  EXPECT_EQ(gl.width, 400);
  EXPECT_EQ(gl.height, 225) << "a screenshot is the picture, without the bars";

  std::vector<std::uint8_t> window(400 * 400 * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(0, 0, 400, 400, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
  auto red = [&](int y) { return window[(static_cast<std::size_t>(y) * 400 + 200) * 4]; };
  for (int y : {0, 40, 86, 312, 360, 399}) EXPECT_LT(red(y), 20) << "row " << y << " is a bar";
  for (int y : {87, 200, 311}) EXPECT_GT(red(y), 230) << "row " << y << " is the picture";
}

}  // namespace
}  // namespace eng
