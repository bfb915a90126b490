#pragma once

#include "game/core/app/ProgramOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace qb {

// Runs the game for one process: sets up the engine (window or headless),
// loads the start scene, runs frames until done and keeps the frame timings
// the summary reports. Tests run it headless with a few frames.
class GameRunner {
 public:
  explicit GameRunner(ProgramOptions options);
  ~GameRunner();

  // Returns the process exit code.
  int Run();
  // The summary as one JSON line (valid after Run).
  std::string SummaryLine() const;

 private:
  bool SetUp();
  void RegisterSummaryFields();
  bool Done() const;

  ProgramOptions options_;
  std::unique_ptr<eng::Engine> engine_;
  std::vector<double> frameMs_;
  double wallSeconds_ = 0;
  std::string summary_;
};

}  // namespace qb
