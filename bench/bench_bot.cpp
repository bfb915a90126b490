// The autoplay bot's run as `quellbrook --headless --autoplay 3 --seed 1`
// makes it from a fresh profile: boot, home, three levels with their screens.
// The goal is a run at least 100 times faster than real time: the counter
// timesRealTime is the game seconds over the wall seconds of the run (the
// summary's simSeconds / wallSeconds), msPerFrame the wall time of a frame.
#include "game/bot/Bot.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

void BM_BotPlaysThreeLevels(benchmark::State& state) {
  double sim = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-bench-bot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      state.SkipWithError("no data folder");
      return;
    }
    qb::ProgramOptions o;
    o.headless = true;
    o.frames = 60 * 60 * 10;
    o.assetsDir = std::string(QB_SOURCE_DIR) + "/assets";
    o.dataDir = pattern;
    o.seed = 1;
    o.autoplay = 3;
    eng::LogCapture quiet;
    std::ostringstream lines;
    nlohmann::json summary;
    {
      qb::GameRunner runner(o);
      qb::Bot bot(runner, qb::Bot::Options{3, 1.0, o.seed}, lines);
      runner.Run();
      summary = nlohmann::json::parse(runner.SummaryLine());
    }
    std::filesystem::remove_all(pattern);
    if (summary["bot"]["wins"] != 3) {
      state.SkipWithError("the bot did not win the three levels");
      return;
    }
    sim += summary["simSeconds"].get<double>();
    wall += summary["wallSeconds"].get<double>();
    frames += summary["frames"].get<double>();
  }
  state.counters["timesRealTime"] = wall > 0 ? sim / wall : 0;
  state.counters["msPerFrame"] = frames > 0 ? 1000.0 * wall / frames : 0;
}
BENCHMARK(BM_BotPlaysThreeLevels)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
