/*
 * Draws two coloured walls through a real GL context and reads pixels back to see where a mesh's
 * clip rectangle cuts it. The near red wall carries the clip and the far green one does not, so a
 * pixel is red inside the rectangle and green outside. Black would mean the clip had leaked onto
 * the other mesh.
 */
#include "GlFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <optional>

namespace eng {
namespace {

using test::GlFixture;
using test::Pixel;

// The limits allow for small colour errors, yet no pixel can pass as both red and green.
bool IsRed(const Pixel& p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool IsGreen(const Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; }

// Unlit, so the pixels keep the given colour without any light in the scene. At 40 units a side it
// more than covers the view, which is 10 units high and about 13.3 wide.
MeshRenderer* UnlitWall(const char* name, float z, const Color& color) {
  GameObject* cube = CreatePrimitive(PrimitiveType::Cube, name);
  cube->transform()->set_localScale({40, 40, 1});
  cube->transform()->set_position({0, 0, z});
  auto* renderer = cube->GetComponent<MeshRenderer>();
  Material unlit;
  unlit.shader = ShaderKind::Unlit;
  unlit.color = color;
  renderer->set_material(unlit);
  return renderer;
}

// A red wall in front of a green one, both filling a 320x240 view; the red
// one is cut to `clip` when given, and the green one must show around it.
struct Probe {
  int x, y;
  // False means the green wall is expected, not just the absence of red.
  bool red;
};
struct Case {
  const char* name;
  std::optional<Rect> clip;
  std::vector<Probe> probes;
};

TEST(MeshClip, AClippedMeshDrawsOnlyInsideItsRectangleAndTheOthersAreNotCut) {
  // Rect(100, 50, 80, 60) covers x 100 to 180 and y 50 to 110 from the bottom left. Probes sit a
  // pixel or two inside those edges and three outside, so a flipped y axis or a wrong size would
  // show.
  const Case cases[] = {
      {"unclipped", std::nullopt, {{5, 5, true}, {140, 80, true}, {315, 235, true}}},
      {"inside its rectangle only",
       Rect(100, 50, 80, 60),
       {{140, 80, true}, {101, 51, true}, {178, 108, true}, {97, 80, false}, {183, 80, false}, {140, 47, false},
        {140, 113, false}, {5, 5, false}, {315, 235, false}}},
      {"a rectangle past the edge is cut to the view", Rect(250, 200, 500, 500),
       {{300, 230, true}, {240, 230, false}, {300, 190, false}}},
      {"a rectangle off the view draws nothing", Rect(-200, -200, 50, 50), {{5, 5, false}, {140, 80, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine and window per case, so no wall or clip carries over from the last one.
    GlFixture gl;
    QB_START_GL(gl, 320, 240);
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    eye->transform()->set_position({0, 0, -10});
    MeshRenderer* wall = UnlitWall("Wall", 0.0f, Color(1, 0, 0, 1));
    UnlitWall("Backdrop", 5.0f, Color(0, 1, 0, 1));
    if (c.clip) {
      wall->clipped = true;
      wall->clip = *c.clip;
    }
    gl.engine->RunFrames(2);
    ASSERT_TRUE(gl.Grab());
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
      EXPECT_EQ(IsRed(gl.At(p.x, p.y)), p.red);
      EXPECT_EQ(IsGreen(gl.At(p.x, p.y)), !p.red) << "the unclipped wall behind is not drawn there";
    }
  }
}

}  // namespace
}  // namespace eng
