/*
 * Binds each command-line option to a field of ProgramOptions, lets CLI11 parse and check them,
 * and splits the window size by hand. Options left out keep the defaults the struct gives them,
 * which later code reads as "not set".
 */
#include "game/core/app/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace qb {

ProgramOptions ParseProgramOptions(int argc, char** argv, const std::string& defaultAssets,
                                   std::optional<int>& exitCode) {
  ProgramOptions o;
  // Set before parsing, so --assets overwrites it only when given.
  o.assetsDir = defaultAssets;
  CLI::App app{"Quellbrook: a rail shooter"};
  app.add_flag("--headless", o.headless, "run without a window, on a fixed 1/60 s step");
  app.add_option("--lang", o.lang, "table, atlas and save-file language")->check(CLI::IsMember({"US", "US2", "CN2"}));
  app.add_option("--data-dir", o.dataDir, "folder for the save file and settings");
  app.add_option("--assets", o.assetsDir, "content root replacing assets/");
  app.add_option("--scene", o.scene, "start in this scene instead of AppStart");
  app.add_option("--seed", o.seed, "random seed");
  app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--clock", o.clock, "local date and time to start from, ISO-8601 with offset");
  app.add_option("--host", o.host, "host bridge: desktop, or scripted:success|fail|cancel|silent");
  // An optional, so an explicit empty URL differs from a missing option; only the missing one
  // falls back to the settings.
  app.add_option("--track-url", o.trackUrl, "tracking endpoint (empty: no tracking)");
  app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame (with --frames)");
  std::string window;
  app.add_option("--window", window, "window size WxH");
  app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
  app.add_flag("--summary", o.summary, "print the state at exit as one JSON line");
  app.add_flag("--check-content", o.checkContent, "verify the content tree and exit");
  app.add_option("--level", o.level, "start level N at once, as \"next level\" does")->check(CLI::PositiveNumber);
  app.add_flag("--dev", o.dev, "show the developer panel in levels");
  app.add_option("--autoplay", o.autoplay, "the bot plays N levels from the current profile, then the run ends")
      ->check(CLI::PositiveNumber);
  app.add_option("--bot-skill", o.botSkill, "the bot's skill, 0 to 1: reaction time and aim")->check(CLI::Range(0.0, 1.0));
  try {
    app.parse(argc, argv);
    if (!window.empty()) {
      std::smatch m;
      // Two to five digits a side keeps std::stoi in range: "1280x720" yields 1280 and 720, while
      // "5x720" or a capital X is refused.
      static const std::regex size(R"(^(\d{2,5})x(\d{2,5})$)");
      // ValidationError derives from ParseError, so the catch below reports it like CLI11's own
      // errors.
      if (!std::regex_match(window, m, size)) throw CLI::ValidationError("--window", "expected WxH, e.g. 1280x720");
      o.windowWidth = std::stoi(m[1]);
      o.windowHeight = std::stoi(m[2]);
    }
  } catch (const CLI::ParseError& e) {
    // Also reached for --help, where exit returns 0. The options may be half filled by then, so
    // callers check exitCode first.
    exitCode = app.exit(e);
  }
  return o;
}

}  // namespace qb
