#pragma once

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/assets/Resources.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace eng::test {

struct Pixel {
  int r, g, b, a;
  int brightness() const { return r + g + b; }
};

// An engine drawing into a hidden window through the offscreen video driver.
// Tests skip when no GL context can be made (no Mesa, no driver).
class GlFixture {
 public:
  bool Start(int width, int height) {
    EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    engine.emplace(options);
    std::string error;
    auto backend = GlBackend::CreateOffscreen(width, height, &error);
    if (!backend) {
      problem = error;
      return false;
    }
    RegisterUiComponents();
    RenderSettings::Reset();
    Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
    Resources::UnloadAll();
    renderer = Renderer::Install(*engine, std::move(backend));
    UiSystem::Install(*engine);
    return true;
  }

  bool Grab() { return renderer->backend().ReadPixels(pixels, width, height); }
  // Pixels counted from the bottom-left, as screen points are.
  Pixel At(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  std::optional<Engine> engine;
  Renderer* renderer = nullptr;
  std::string problem;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace eng::test

#define QB_START_GL(fixture, w, h) \
  if (!(fixture).Start(w, h)) GTEST_SKIP() << "no GL context: " << (fixture).problem
