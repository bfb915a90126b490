#pragma once

#include "game/core/app/FrameTimes.h"
#include "game/core/app/ProgramOptions.h"
#include "game/core/app/Settings.h"

#include "engine/core/Summary.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Engine;
class HttpClient;
class InputScope;
class InputSource;
class InputState;
class ScriptedInput;
class SdlInputSource;
class Window;
}  // namespace eng

namespace qb {

class DesktopPlay;

// Runs the game for one process: sets up the engine (window or headless),
// loads the start scene, runs frames until done and keeps the frame timings
// the summary reports. Tests run it headless with a few frames.
class GameRunner {
 public:
  // The boot scene's object that carries the start components and the bridge;
  // host messages are addressed to it.
  static constexpr const char* kBootObjectName = "GameApp";

  explicit GameRunner(ProgramOptions options);
  ~GameRunner();

  // Returns the process exit code.
  int Run();
  // The scripted input headless runs read (the bot and tests feed it); there
  // from construction, null for a windowed run.
  eng::ScriptedInput* scriptedInput() const { return scriptedInput_.get(); }
  // The options after the settings file filled what the command line left open.
  const ProgramOptions& options() const { return options_; }
  // What the desktop window adds to play; null headless.
  DesktopPlay* desktop() const { return desktop_.get(); }
  eng::Window* window() const { return window_.get(); }
  // The summary as one JSON line (valid after Run).
  std::string SummaryLine() const;
  // Runs after every frame with the number of frames run so far, while the
  // world is still up: tests and the bot look at the scene here and schedule
  // the next touches on scriptedInput(). Its allocations are not the game's.
  void SetFrameHook(std::function<void(int frame)> hook) { frameHook_ = std::move(hook); }
  // Heap allocations of the frame just run (for the frame hook).
  std::uint64_t lastFrameAllocations() const { return framesRun_ ? frameAllocs_[(framesRun_ - 1) % kAllocWindow] : 0; }
  // Ends the run after the current frame (a test or the bot whose plan is done).
  void Stop() { stopRequested_ = true; }

 private:
  bool SetUp();
  bool OpenWindow();
  void InstallPlatformHooks();
  void RegisterSummaryFields();
  bool Done() const;
  // The level scene is active and the loading screen has closed.
  bool BootFinished() const;
  bool InstallRenderer();
  bool InstallHostBridge();

  ProgramOptions options_;
  Settings settings_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::InputState> input_;
  std::unique_ptr<eng::InputScope> inputScope_;
  std::unique_ptr<eng::SdlInputSource> sdlInput_;
  std::unique_ptr<eng::ScriptedInput> scriptedInput_;
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<DesktopPlay> desktop_;
  // Frame lengths in the same few kilobytes however long the run.
  FrameTimes allFrames_;
  FrameTimes afterBootFrames_;  // frames after the one in which the boot finished
  // Heap allocations of the last kAllocWindow frames, a ring indexed by frame.
  static constexpr std::size_t kAllocWindow = 300;
  std::array<std::uint64_t, kAllocWindow> frameAllocs_{};
  std::size_t framesRun_ = 0;
  double wallSeconds_ = 0;
  double bootMs_ = -1;
  std::string summary_;
  std::function<void(int)> frameHook_;
  bool stopRequested_ = false;
  // Last, so its fields go before what they read.
  eng::Summary::Owned summaryFields_;
};

}  // namespace qb
