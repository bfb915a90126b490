/*
 * Renders scenes through the GL fixture and judges them by the pixels read back, from the window,
 * a render texture or a saved PNG. A test starts the fixture, loads or builds a scene and runs
 * frames; one that samples the window must call Grab after those frames and before reading. Sample
 * points come from projecting world positions through the main camera or from the UI layout's
 * arithmetic, with rows counted from the bottom. Colours are held to wide bounds instead of exact
 * values, so small differences in shading or filtering do not fail a check.
 */
#include "GlFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>

namespace eng {
namespace {

// Layers a game would name; the engine knows them by number.
constexpr int kEnemyLayer = 8;
constexpr int kPreviewLayer = 16;

using test::GlFixture;
using test::Pixel;

// Needs a main camera and a grabbed frame. The projected x and y serve directly as pixel
// coordinates, cut down to whole numbers, with no check that the point lies in front of the camera
// or inside the window.
Pixel PixelAtWorld(GlFixture& gl, const glm::vec3& world) {
  glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
  return gl.At(static_cast<int>(s.x), static_cast<int>(s.y));
}

// The bounds are loose, so a slightly blended pixel still counts, but red and blue must both stay
// low, which rules out white and yellow.
bool IsGreen(const Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; }

// The fixture scene is what the program shows with
//   SDL_VIDEODRIVER=offscreen quellbrook --assets tests/engine/render/fixtures --scene RenderFixture --screenshot out.png --frames 30
// (a 1280×720 PNG). These checks read the same frame at two window sizes.
class RenderFixtureScene : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(RenderFixtureScene, CubeSkyFogImageAndTextLandWhereAuthored) {
  const glm::ivec2 size = GetParam();
  GlFixture gl;
  QB_START_GL(gl, size.x, size.y);
  ASSERT_TRUE(SceneManager::LoadScene("RenderFixture"));
  gl.engine->RunFrames(2);
  ASSERT_TRUE(gl.Grab());
  ASSERT_EQ(gl.width, size.x);
  ASSERT_EQ(gl.height, size.y);
  // PixelAtWorld dereferences the main camera, so a scene without one has to end the test here.
  ASSERT_NE(Camera::main(), nullptr);

  // The lit cube: red at its centre, the face towards the sun brighter than the face away from it.
  const glm::vec3 centre(0, 0.5f, 0);
  Pixel mid = PixelAtWorld(gl, centre);
  EXPECT_GT(mid.r, 60);
  EXPECT_LT(mid.g, 40);
  EXPECT_LT(mid.b, 40);
  // The offsets below are unit vectors at 45 degrees between the x and z axes, so the points
  // sampled are (0.53, 0.5, -0.53) and (-0.53, 0.5, -0.53).
  const float half = 0.75f;
  Pixel sunSide = PixelAtWorld(gl, centre + glm::vec3(0.707f, 0, -0.707f) * half);
  Pixel shadowSide = PixelAtWorld(gl, centre + glm::vec3(-0.707f, 0, -0.707f) * half);
  EXPECT_GT(sunSide.r, 200);
  EXPECT_LT(sunSide.g, 40);
  EXPECT_GT(shadowSide.r, 40);
  EXPECT_LT(shadowSide.g, 30);
  EXPECT_GT(sunSide.r, shadowSide.r + 80) << "the shadow side is not darker";

  // Fog pulls the far cube towards the fog colour.
  Pixel far = PixelAtWorld(gl, {6, 1, 45});
  // Green above 100 is the fog's share, against less than 40 on the near cube; red must still
  // lead, so the fog has not swallowed the cube.
  EXPECT_GT(far.g, 100);
  EXPECT_GT(far.r, far.g);

  // The sky runs from the horizon's pale colour to blue at the top.
  Camera* cam = Camera::main();
  // A distant point at the camera's own height projects onto the horizon even if the camera is
  // tilted up or down.
  glm::vec3 horizon = cam->WorldToScreenPoint(cam->transform()->position() + glm::vec3(0, 0, 150));
  Pixel nearHorizon = gl.At(size.x / 8, static_cast<int>(horizon.y) + 6);
  Pixel top = gl.At(size.x / 8, size.y - 2);
  // Compares how far blue leads red at the two heights, not blue alone, because a pale sky is high
  // in blue as well.
  EXPECT_GT(top.b - top.r, nearHorizon.b - nearHorizon.r + 30);
  EXPECT_GT(nearHorizon.brightness(), 550);

  // The badge is anchored 20 units in from the top-right corner, 100 units square.
  const float s = static_cast<float>(size.y) / 720.0f;
  // Units scale with the window's height against 720. At 1920 by 1080 s is 1.5, so the right edge
  // is 1920 - 30 = 1890 and the left edge 1920 - 180 = 1740.
  const int right = static_cast<int>(size.x - 20 * s), topEdge = static_cast<int>(size.y - 20 * s);
  const int left = static_cast<int>(size.x - 120 * s), bottom = static_cast<int>(size.y - 120 * s);
  // Two opposite corners sampled from inside and all four edges from outside fix both the place
  // and the size. The margins of 3 and 4 pixels keep clear of the border itself, where rounding
  // could go either way.
  EXPECT_TRUE(IsGreen(gl.At((left + right) / 2, (bottom + topEdge) / 2)));
  EXPECT_TRUE(IsGreen(gl.At(left + 3, bottom + 3)));
  EXPECT_TRUE(IsGreen(gl.At(right - 3, topEdge - 3)));
  EXPECT_FALSE(IsGreen(gl.At(left - 4, (bottom + topEdge) / 2)));
  EXPECT_FALSE(IsGreen(gl.At(right + 4, (bottom + topEdge) / 2)));
  EXPECT_FALSE(IsGreen(gl.At((left + right) / 2, topEdge + 4)));
  EXPECT_FALSE(IsGreen(gl.At((left + right) / 2, bottom - 4)));

  // The label's rectangle holds yellow glyph pixels, and only part of it is ink.
  int ink = 0, area = 0;
  // The rectangle is 420 by 60 units. At a height of 720 that is 25200 pixels, so the ink must be
  // over 200 and under 12600. The lower bound grows with s squared because area does.
  for (int y = static_cast<int>(20 * s); y < static_cast<int>(80 * s); ++y)
    for (int x = static_cast<int>(20 * s); x < static_cast<int>(440 * s); ++x, ++area) {
      Pixel p = gl.At(x, y);
      if (p.r > 180 && p.g > 180 && p.b < 110) ++ink;
    }
  EXPECT_GT(ink, 200 * s * s);
  EXPECT_LT(ink, area / 2);
}

// Each size runs as a test of its own, with a suffix such as 1280x720. Both are 16:9, so scaling
// by height or by width gives the same layout.
INSTANTIATE_TEST_SUITE_P(Resolutions, RenderFixtureScene, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

// The solid black background makes a pixel that nothing was drawn on read near zero, which the
// checks for missing red rely on. The tag is left to the caller, since not each camera made here
// is the main one.
GameObject* MakeCamera(const char* name, const glm::vec3& position, std::uint32_t mask) {
  GameObject* go = GameObject::Create(name);
  go->transform()->set_position(position);
  auto* cam = go->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::Black();
  cam->cullingMask = mask;
  return go;
}

// An unlit material does not depend on a light, so a scene with only a camera and this cube still
// shows full red.
GameObject* MakeCube(int layer) {
  GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
  cube->set_layer(layer);
  cube->GetComponent<MeshRenderer>()->material().shader = ShaderKind::Unlit;
  cube->GetComponent<MeshRenderer>()->material().set_color(Color::Red());
  return cube;
}

TEST(RenderCulling, CameraDrawsOnlyTheLayersInItsMask) {
  struct Case {
    std::uint32_t mask;
    bool red;
  };
  // Bit n of a mask stands for layer n. With the enemy layer at 8, the second mask has every bit
  // but 0x100 and the third has 0x100 alone.
  for (const Case& c : {Case{LayerMask::Everything, true}, Case{~(1u << kEnemyLayer), false}, Case{1u << kEnemyLayer, true}}) {
    // A new fixture per case, so that cameras and cubes do not pile up from one mask to the next.
    GlFixture gl;
    QB_START_GL(gl, 320, 240);
    MakeCamera("Main Camera", {0, 0, -3}, c.mask)->set_tag("MainCamera");
    MakeCube(kEnemyLayer);
    gl.engine->RunFrames(1);
    ASSERT_TRUE(gl.Grab());
    Pixel p = gl.At(160, 120);
    EXPECT_EQ(p.r > 200, c.red) << "mask " << std::hex << c.mask;
    EXPECT_LT(p.g, 30);
  }
}

TEST(RenderTextureCamera, PreviewCameraDrawsIntoItsTextureShownByARawImage) {
  GlFixture gl;
  QB_START_GL(gl, 320, 240);
  // The two masks are complements: this camera draws everything except the preview layer and the
  // other draws only that layer. Red in the window can therefore have come only by way of the
  // texture.
  MakeCamera("Main Camera", {0, 0, -3}, ~(1u << kPreviewLayer))->set_tag("MainCamera");
  GameObject* preview = MakeCamera("Model Camera", {0, 0, -3}, 1u << kPreviewLayer);
  auto texture = std::make_shared<RenderTexture>(64, 48, 24);
  preview->GetComponent<Camera>()->targetTexture = texture;
  preview->GetComponent<Camera>()->depth = 5;
  MakeCube(kPreviewLayer);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  // Without scaling, canvas units are window pixels, so the checks below can name pixels directly.
  canvas->AddComponent<Canvas>()->scaleWithScreenSize = false;
  GameObject* shown = GameObject::Create("Preview", canvas->transform());
  auto* rt = shown->AddComponent<RectTransform>();
  // Anchors and pivot at zero pin the image's lower-left corner to the window's.
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
  rt->set_anchoredPosition({0, 0});
  // 100 by 75 has the same 4:3 shape as the 64 by 48 texture, so the picture is not stretched, and
  // its middle falls at about (50, 37).
  rt->set_sizeDelta({100, 75});
  shown->AddComponent<RawImage>()->texture = texture;

  gl.engine->RunFrames(1);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gl.renderer->backend().ReadPixels(*texture, rgba, w, h));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 48);
  // Four bytes a pixel and 64 pixels a row: row 24, column 32 is the middle of the texture, at
  // byte 6272.
  const std::uint8_t* centre = &rgba[(24 * 64 + 32) * 4];
  EXPECT_GT(centre[0], 200);
  EXPECT_LT(centre[1], 30);

  ASSERT_TRUE(gl.Grab());
  // The main camera does not see the model's layer; the raw image in the corner does.
  EXPECT_LT(gl.At(160, 120).r, 30);
  // The whole height of the texture is shown the right way up; its centre is red.
  EXPECT_GT(gl.At(50, 37).r, 200);
  EXPECT_LT(gl.At(50, 37).g, 30);
  // Near its corner the image shows the preview camera's black background, so red at the middle is
  // the cube and not a texture filled with red.
  EXPECT_LT(gl.At(2, 2).r, 30);
}

TEST(RenderParticles, BurstDrawsBillboardsInFrontOfTheCamera) {
  GlFixture gl;
  QB_START_GL(gl, 320, 240);
  MakeCamera("Main Camera", {0, 0, -5}, LayerMask::Everything)->set_tag("MainCamera");
  GameObject* fx = GameObject::Create("Burst");
  auto* ps = fx->AddComponent<ParticleSystem>();
  // Keeps the system from starting before its settings are in place; the explicit Play below
  // starts it.
  ps->playOnAwake = false;
  ps->shape = ParticleShape::Point;
  // With a point shape and no speed, all five billboards stay on one spot, so the centre pixel is
  // covered whatever direction a particle is given.
  ps->startSpeed = MinMaxFloat(0.0f);
  ps->startSize = MinMaxFloat(2.0f);
  ps->emissionRate = 0;
  ps->burstCount = 5;
  ps->Play();
  gl.engine->RunFrames(1);
  ASSERT_GT(ps->particleCount(), 0);
  ASSERT_TRUE(gl.Grab());
  EXPECT_GT(gl.At(160, 120).brightness(), 600);
  EXPECT_LT(gl.At(5, 5).brightness(), 30);
}

TEST(RenderScreenshot, WritesThePngOfTheRequestedFrame) {
  GlFixture gl;
  QB_START_GL(gl, 1280, 720);
  ASSERT_TRUE(SceneManager::LoadScene("RenderFixture"));
  const std::string path = (std::filesystem::temp_directory_path() / "qb_render_shot.png").string();
  // A file left by an earlier run would upset the check that nothing exists after two frames.
  std::filesystem::remove(path);
  // The 3 counts frames from this request: two frames must leave no file, and the third must write
  // it.
  gl.renderer->RequestScreenshot(path, 3);
  gl.engine->RunFrames(2);
  EXPECT_FALSE(std::filesystem::exists(path));
  gl.engine->RunFrames(1);
  ASSERT_TRUE(std::filesystem::exists(path));
  auto image = Texture2D::FromFile(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  EXPECT_FALSE(gl.renderer->screenshotPending());
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace eng
