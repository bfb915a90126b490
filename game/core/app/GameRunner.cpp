#include "game/core/app/GameRunner.h"

#include "game/bridge/HostDelivery.h"
#include "game/bridge/HostFactory.h"
#include "game/bridge/OverlayPrompt.h"
#include "game/config/TableLoader.h"
#include "game/core/app/Components.h"
#include "game/core/app/DesktopPlay.h"
#include "game/core/app/GameConfig.h"
#include "game/core/app/LevelResult.h"
#include "game/core/assets/ResourcePath.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/ui/FormsSummary.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/level/LevelComponents.h"
#include "game/opponents/EnemyStats.h"
#include "game/player/PlayerAttackStats.h"
#include "game/profile/ProfileComponents.h"
#include "game/player/UIAim.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Summary.h"
#include "engine/core/Templates.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/ProcessStats.h"
#include "engine/platform/Window.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSystem.h"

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

// Static initialisation runs as the process starts; boot time counts from here.
const double kProcessStart = WallSeconds();
constexpr const char* kWindowTitle = "Quellbrook";
// Where a headless run's calendar starts without --clock (2024-03-03 09:00
// UTC), so day-based rewards come out the same on every run.
constexpr std::int64_t kHeadlessStartUnixSeconds = 1709456400;

nlohmann::json FrameStats(const FrameTimes& frames) {
  const FrameTimes::Stats stats = frames.Read();
  return {{"median", stats.median}, {"p99", stats.p99}, {"max", stats.max}};
}

}  // namespace

GameRunner::GameRunner(ProgramOptions options) : options_(std::move(options)) {
  // Made here so a test can script input before the run starts.
  // The bot plays a window through scripted touches too.
  if (options_.headless || options_.autoplay > 0) scriptedInput_ = std::make_unique<eng::ScriptedInput>();
}

GameRunner::~GameRunner() {
  // The world goes first: its components may still talk to the window or input.
  engine_.reset();
  inputScope_.reset();
  window_.reset();
}

bool GameRunner::SetUp() {
  eng::Content::SetRoot(options_.assetsDir);
  if (options_.dataDir.empty()) options_.dataDir = eng::DefaultDataFolder("quellbrook");
  settings_.Open(options_.dataDir);
  ResourcePath::SetDataFolder(options_.dataDir);
  if (options_.lang.empty()) options_.lang = settings_.language();
  if (options_.windowWidth == 0) {
    options_.windowWidth = settings_.windowWidth();
    options_.windowHeight = settings_.windowHeight();
  }
  if (!options_.trackUrl) options_.trackUrl = settings_.trackUrl();
  eng::EngineOptions engineOptions;
  engineOptions.fixedFrameStep = options_.headless ? 1.0 / 60.0 : options_.frameStep;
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
  } else if (options_.headless) {
    engine_->time().set_localClock(
        std::make_unique<eng::SetLocalClock>(kHeadlessStartUnixSeconds, 0, engine_->time()));
  }
  eng::Random::InitState(options_.seed);
  RegisterAllComponents();
  RegisterSummaryFields();

  input_ = std::make_unique<eng::InputState>();
  inputScope_ = std::make_unique<eng::InputScope>(*input_);
  if (!options_.headless && !OpenWindow()) return false;
  // In a desktop window the pointer is a mouse and the crosshair follows it;
  // headless runs aim with the scripted touches.
  UIAim::pointer = scriptedInput_ ? UIAim::Pointer::Touch : UIAim::Pointer::Mouse;
  InstallPlatformHooks();
  if (!InstallRenderer()) return false;
  if (window_) desktop_ = std::make_unique<DesktopPlay>(*engine_, *window_, settings_);
  if (!InstallHostBridge()) return false;
  GameConfig::languageOverride = LocalizationMgr::ParseLanguage(options_.lang);
  GameConfig::EventTrackUrl_Android = options_.trackUrl.value_or("");
  GameConfig::dataFolder = options_.dataDir;
  GameConfig::startLevel = options_.level;
  GameConfig::devPanel = options_.dev;

  if (!eng::SceneManager::LoadScene(options_.scene)) {
    std::cerr << "quellbrook: no scene \"" << options_.scene << "\" under " << options_.assetsDir << "\n";
    return false;
  }
  return true;
}

bool GameRunner::OpenWindow() {
  eng::WindowOptions windowOptions;
  windowOptions.title = kWindowTitle;
  windowOptions.width = options_.windowWidth;
  windowOptions.height = options_.windowHeight;
  windowOptions.fullscreen = options_.fullscreen;
  std::string error;
  window_ = eng::Window::Open(windowOptions, &error);
  // The window has logged its one-line reason.
  if (!window_) return false;
  sdlInput_ = std::make_unique<eng::SdlInputSource>();
  window_->AttachInput(sdlInput_.get());
  eng::Screen::Set(window_->drawableSize().x, window_->drawableSize().y,
                   window_->displayDpi() > 0 ? window_->displayDpi() : 96.0f);
  return true;
}

void GameRunner::InstallPlatformHooks() {
  engine_->AddHook(eng::FramePhase::Input, [this] {
    // The game picks its frame rate (30 on some old tablets); the settings cap it.
    if (eng::Renderer* renderer = eng::Renderer::Current()) {
      int wanted = eng::DeviceInfo::Current().targetFrameRate();
      int cap = settings_.frameCap();
      renderer->set_targetFrameRate(wanted > 0 ? std::min(wanted, cap) : cap);
    }
    float dt = eng::Time::unscaledDeltaTime();
    if (window_) {
      window_->PumpEvents();
      eng::Screen::Set(window_->picture().size.x, window_->picture().size.y, eng::Screen::dpi());
      if (scriptedInput_) scriptedInput_->BeginFrame(*input_, dt);
      else sdlInput_->BeginFrame(*input_, dt);
      if (desktop_) desktop_->Step();
    } else {
      scriptedInput_->BeginFrame(*input_, dt);
    }
  });
  auto* http = engine_->AddService(std::make_unique<eng::HttpClient>());
  engine_->AddHook(eng::FramePhase::Http, [http] { http->Poll(); });
}

bool GameRunner::InstallHostBridge() {
  std::string mode = options_.host.empty() ? DefaultHostMode(options_.headless) : options_.host;
  HostOptions host;
  host.target = kBootObjectName;
  host.dataDir = options_.dataDir;
  host.window = window_ ? window_->sdlWindow() : nullptr;
  // In a window the desktop host's adverts and purchases are drawn over the game.
  if (window_) host.prompt = std::make_unique<OverlayPrompt>();
  std::string error;
  auto bridge = MakeHost(mode, std::move(host), &error);
  if (!bridge) {
    eng::Log::Error("--host " + mode + ": " + error);
    return false;
  }
  InstallHost(*engine_, std::move(bridge));
  return true;
}

bool GameRunner::InstallRenderer() {
  std::string error;
  std::unique_ptr<eng::RenderBackend> backend;
  if (window_ && window_->hasGL()) {
    backend = eng::GlBackend::Create(window_->sdlWindow(), window_->glContext(), &error);
  } else if (!options_.screenshot.empty()) {
    // Headless pictures draw into a hidden window of their own.
    backend = eng::GlBackend::CreateOffscreen(options_.windowWidth, options_.windowHeight, &error);
  }
  if (!backend) {
    if (window_ || !options_.screenshot.empty()) {
      eng::Log::Error("cannot draw: " + (error.empty() ? std::string("no OpenGL context") : error));
      if (!options_.screenshot.empty()) return false;
    }
    backend = std::make_unique<eng::NullBackend>();
  }
  eng::Renderer* renderer = eng::Renderer::Install(*engine_, std::move(backend));
  // The game runs at its frame cap in a window; headless runs flat out.
  renderer->set_targetFrameRate(settings_.frameCap());
  eng::UiSystem::Install(*engine_);
  if (!options_.screenshot.empty()) renderer->RequestScreenshot(options_.screenshot, options_.frames);
  return true;
}

void GameRunner::RegisterSummaryFields() {
  // What reads this runner or its engine leaves the summary with the runner.
  summaryFields_.Add("frames", [this] { return engine_ ? engine_->frameCount() : 0; });
  summaryFields_.Add("simSeconds", [this] {
    double s = engine_ ? engine_->time().unscaledTime() : 0.0;
    return std::round(s * 1000.0) / 1000.0;
  });
  summaryFields_.Add("wallSeconds", [this] { return wallSeconds_; });
  summaryFields_.Add("frameMs", [this] {
    // Frames after boot when the boot finished (and some ran after it); all of them otherwise.
    return FrameStats(afterBootFrames_.count() > 0 ? afterBootFrames_ : allFrames_);
  });
  summaryFields_.Add("allocsPerFrame", [this]() -> nlohmann::json {
    std::size_t counted = std::min(framesRun_, kAllocWindow);
    if (counted == 0) return 0;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < counted; ++i) total += frameAllocs_[i];
    if (total % counted == 0) return total / counted;
    return static_cast<double>(total) / static_cast<double>(counted);
  });
  summaryFields_.Add("scene", [this]() -> nlohmann::json {
    eng::Scene* s = engine_ ? engine_->world().activeScene() : nullptr;
    return s ? s->name() : "";
  });
  eng::Summary::Add("forms", [] { return FormsSummary(); });
  summaryFields_.Add("render", [] {
    // Zero headless: the null backend draws nothing.
    eng::Renderer* renderer = eng::Renderer::Current();
    const eng::RenderBackend::FrameCounts counts =
        renderer ? renderer->backend().lastFrameCounts() : eng::RenderBackend::FrameCounts{};
    return nlohmann::json{{"drawCalls", counts.drawCalls}, {"triangles", counts.triangles}};
  });
  summaryFields_.Add("bootMs", [this]() -> nlohmann::json {
    if (bootMs_ < 0) return nullptr;
    return bootMs_;
  });
  // The bus counts for the whole process; the summary gives this run's posts.
  summaryFields_.Add("posted", [start = NotificationMgr::PostedCounts()] {
    nlohmann::json counts = NotificationMgr::PostedCounts();
    for (auto& [name, count] : counts.items())
      count = count.get<std::int64_t>() - start.value(name, std::int64_t{0});
    nlohmann::json run = nlohmann::json::object();
    for (auto& [name, count] : counts.items())
      if (count.get<std::int64_t>() > 0) run[name] = count;
    return run;
  });
  eng::Summary::Add("tables", [] {
    nlohmann::json rows = nlohmann::json::object();
    for (const TableInfo& table : AllTables()) rows[table.file] = table.count();
    return rows;
  });
  RegisterProfileSummary();
  RegisterLevelSummary();
  // A run's result starts from nothing, whatever an earlier run in this process left.
  LevelResult::Get().Reset();
  // So do its fight and enemy counters: a second run in one process (tests,
  // the bot) reports only its own fights.
  FightStats::Get().Reset();
  EnemyStats::Get().Reset();
  RegisterResultSummary();
  eng::Summary::Add("peakRssMb", [] { return std::round(eng::PeakResidentMegabytes() * 10.0) / 10.0; });
  // What stays loaded between levels: it follows the levels last played,
  // not everything the player has seen.
  eng::Summary::Add("cached", [] {
    return nlohmann::json{{"templates", eng::Templates::CachedCount()}, {"assets", eng::Resources::CachedCount()}};
  });
  eng::Summary::Add("logErrors", [] { return eng::Log::ErrorCount(); });
  eng::Summary::Add("logWarnings", [] { return eng::Log::WarningCount(); });
}

bool GameRunner::BootFinished() const {
  eng::Scene* scene = engine_->world().activeScene();
  if (!scene || scene->name() != SceneName::s_GameScene) return false;
  MainFormLayer* main = MainFormLayer::Instance();
  return !main || !main->IsFormActive(Forms::LoadingView);
}

bool GameRunner::Done() const {
  if (stopRequested_) return true;
  if (window_ && window_->quitRequested()) return true;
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
      std::uint64_t allocsBefore = eng::HeapCount::Allocations();
      engine_->RunFrame();
      frameAllocs_[framesRun_++ % kAllocWindow] = eng::HeapCount::Allocations() - allocsBefore;
      const double frameMs = (WallSeconds() - frameStart) * 1000.0;
      allFrames_.Add(frameMs);
      if (bootMs_ >= 0) afterBootFrames_.Add(frameMs);
      if (bootMs_ < 0 && BootFinished()) bootMs_ = (WallSeconds() - kProcessStart) * 1000.0;
      if (frameHook_) frameHook_(static_cast<int>(engine_->frameCount()));
      if (options_.frames == 0 && options_.headless && options_.autoplay == 0) break;
    }
  }
  wallSeconds_ = WallSeconds() - start;
  summary_ = eng::Summary::Build().dump();
  return code;
}

std::string GameRunner::SummaryLine() const { return summary_; }

}  // namespace qb
