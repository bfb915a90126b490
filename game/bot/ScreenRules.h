#pragma once

// How to teach the bot a screen (one file and one line):
//
//  1. Write game/bot/rules/<Form>Rule.cpp with
//
//       #include "game/bot/ScreenRules.h"
//       namespace qb::bot_rules {
//       void <Form>Rule(BotScreen& screen) {
//         if (screen.Tap("Btn_Close")) return;
//       }
//       }  // namespace qb::bot_rules
//
//     where <Form> is the screen's name in Forms (game/core/events/Forms.h).
//     The rule is called every frame while <Form> is the top screen of the
//     main layer. It looks only at what the screen shows (buttons shown,
//     texts and amounts on screen, the currency bar) and acts only by taps
//     and drags through BotScreen, which go through the engine's input and
//     the UI event system like a finger's.
//  2. Add the line `QB_BOT_RULE(<Form>)` to game/bot/rules/BotRules.inc.
//
// A tap waits for the screen to settle (kSettleFrames after it came on top)
// and for the last tap to have had its effect (kRetapFrames), so a rule can
// simply try its taps in order of preference every frame: the first that
// goes out returns true and the others wait. A rule that finds no way on
// calls NoRule, which logs it and ends the run cleanly.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
class ScriptedInput;
}  // namespace eng

namespace qb {

// The bot's view of the screen on top, and its hands on it: what a rule
// sees and does. Made by the Bot and kept for its whole run; the bot tells
// it every frame which screen is on top.
class BotScreen {
 public:
  // Frames a screen is up before its first tap, and between two taps.
  static constexpr int kSettleFrames = 30;
  static constexpr int kRetapFrames = 90;

  using StopRun = std::function<void(const std::string& why)>;
  BotScreen(eng::ScriptedInput& script, StopRun stop);

  // --- what the rule sees ----------------------------------------------------

  // The top screen's name and how many frames it has been on top.
  const std::string& name() const { return top_; }
  int framesUp() const { return frame_ - since_; }
  // The object at `path` under the top screen if it is shown, the screen
  // itself for an empty path.
  eng::GameObject* Shown(const std::string& path) const;
  // True when the button at `path` is shown and can be pressed.
  bool ShowsButton(const std::string& path) const;
  // The shown children of the object at `path`, in their order on screen.
  std::vector<eng::GameObject*> ShownChildren(const std::string& path) const;
  // The text shown on the object at `path` (its own text or the first shown
  // one below it); empty when none shows.
  std::string TextAt(const std::string& path) const;
  // The amount shown at `path` read as a player reads it: "350" is 350,
  // "1.5K" at least 1500. Nothing when no number shows there.
  std::optional<long long> AmountAt(const std::string& path) const;
  // What the top screen's currency bar shows, if it has one.
  std::optional<long long> GoldShown() const;
  std::optional<long long> DiamondsShown() const;
  // True once the object at `path` has shown the same (its place on screen,
  // an image's fill) for `frames` frames in a row: a bar done filling, a
  // list done sliding. Asked every frame while waiting; false while hidden.
  bool Steady(const std::string& path, int frames);
  // Reads an amount as ConverTool::ToK writes it ("980", "1.5K", "12M").
  static std::optional<long long> ReadAmount(std::string_view text);

  // --- what the rule does ----------------------------------------------------

  // Taps the shown button at `path` once the screen has settled and no tap
  // went out just before; true when the tap went out.
  bool Tap(const std::string& path);
  // The same for any shown object with a place on screen (a balloon, an item).
  bool TapObject(const eng::GameObject& object);
  // Drags a finger from the centre of the object at `path` by `by` pixels
  // over a few frames, with the same waiting as a tap; true when it went out.
  bool Drag(const std::string& path, glm::vec2 by);
  // Things done once a level (the win screen's advert tried): remembered
  // until the next level starts.
  bool Done(std::string_view what) const;
  void MarkDone(std::string_view what);
  // Things done once a run (the wheel and the shop visited from home):
  // remembered until the bot stops.
  bool DoneThisRun(std::string_view what) const;
  void MarkDoneThisRun(std::string_view what);
  // No way on from this screen: logs "no rule" with why and ends the run.
  void NoRule(const std::string& why);

  // --- kept by the bot -------------------------------------------------------

  // Called first thing every frame with the top screen's name.
  void Show(const std::string& top, int frame);
  // Gold and diamonds the currency bar has shown going down since the last
  // call: what the player spent as he saw it. Cleared by the call.
  struct Spent {
    long long gold = 0;
    long long diamonds = 0;
  };
  Spent TakeSpent();
  void BeginLevel() { done_.clear(); }
  // Taps the bot makes itself (the skill button) count for the waiting too.
  bool TapsWaiting() const { return frame_ - lastTap_ < kRetapFrames; }
  void Tapped() { lastTap_ = frame_; }

 private:
  bool Settled() const;

  eng::ScriptedInput& script_;
  StopRun stop_;
  std::string top_;
  int frame_ = 0;
  int since_ = 0;
  int lastTap_ = -1000;
  std::vector<std::string> done_;
  std::vector<std::string> doneThisRun_;
  // The last amounts the bar showed on this screen, and the drops since
  // the last TakeSpent.
  std::optional<long long> goldSeen_;
  std::optional<long long> diamondsSeen_;
  Spent spent_;
  void WatchSpending();
  // What Steady saw of each object asked about on this screen, and since when.
  struct Look {
    std::string path;
    glm::vec3 shown{0.0f};
    int since = 0;
    int last = 0;
  };
  std::vector<Look> looks_;
};

// A screen's rule, and the rule for a screen name (nullptr when it has none).
using BotRule = void (*)(BotScreen&);
BotRule FindBotRule(std::string_view form);

}  // namespace qb
