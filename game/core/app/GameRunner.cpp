#include "game/core/app/GameRunner.h"

#include "game/core/app/Components.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Summary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

namespace qb {
namespace {

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

nlohmann::json FrameStats(std::vector<double> ms) {
  if (ms.empty()) return {{"median", 0.0}, {"p99", 0.0}, {"max", 0.0}};
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * (ms.size() - 1) + 0.5))]; };
  return {{"median", at(0.5)}, {"p99", at(0.99)}, {"max", ms.back()}};
}

}  // namespace

GameRunner::GameRunner(ProgramOptions options) : options_(std::move(options)) {}

GameRunner::~GameRunner() = default;

bool GameRunner::SetUp() {
  eng::Content::SetRoot(options_.assetsDir);
  eng::EngineOptions engineOptions;
  engineOptions.fixedFrameStep = options_.headless ? 1.0 / 60.0 : 0.0;
  engineOptions.screenWidth = options_.windowWidth;
  engineOptions.screenHeight = options_.windowHeight;
  engine_ = std::make_unique<eng::Engine>(engineOptions);

  if (!options_.clock.empty()) {
    auto parsed = eng::ParseIso8601(options_.clock);
    if (!parsed) {
      std::cerr << "quellbrook: --clock: not an ISO-8601 date and time: " << options_.clock << "\n";
      return false;
    }
    engine_->time().set_localClock(
        std::make_unique<eng::SetLocalClock>(parsed->first, parsed->second, engine_->time()));
  }
  eng::Random::InitState(options_.seed);
  RegisterAllComponents();
  RegisterSummaryFields();

  if (!options_.headless) {
    std::cerr << "quellbrook: the window is not available in this build yet; use --headless\n";
    return false;
  }
  if (!eng::SceneManager::LoadScene(options_.scene)) {
    std::cerr << "quellbrook: no scene \"" << options_.scene << "\" under " << options_.assetsDir << "\n";
    return false;
  }
  return true;
}

void GameRunner::RegisterSummaryFields() {
  eng::Summary::Add("frames", [this] { return engine_ ? engine_->frameCount() : 0; });
  eng::Summary::Add("simSeconds", [this] {
    double s = engine_ ? engine_->time().unscaledTime() : 0.0;
    return std::round(s * 1000.0) / 1000.0;
  });
  eng::Summary::Add("wallSeconds", [this] { return wallSeconds_; });
  eng::Summary::Add("frameMs", [this] { return FrameStats(frameMs_); });
  eng::Summary::Add("scene", [this]() -> nlohmann::json {
    eng::Scene* s = engine_ ? engine_->world().activeScene() : nullptr;
    return s ? s->name() : "";
  });
  eng::Summary::Add("logErrors", [] { return eng::Log::ErrorCount(); });
  eng::Summary::Add("logWarnings", [] { return eng::Log::WarningCount(); });
}

bool GameRunner::Done() const {
  return options_.frames > 0 && engine_->frameCount() >= options_.frames;
}

int GameRunner::Run() {
  double start = WallSeconds();
  int code = 0;
  if (!SetUp()) {
    code = 2;
  } else {
    while (!Done()) {
      double frameStart = WallSeconds();
      engine_->RunFrame();
      frameMs_.push_back((WallSeconds() - frameStart) * 1000.0);
      if (options_.frames == 0 && options_.headless && options_.autoplay == 0) break;
    }
  }
  wallSeconds_ = WallSeconds() - start;
  summary_ = eng::Summary::Build().dump();
  return code;
}

std::string GameRunner::SummaryLine() const { return summary_; }

}  // namespace qb
