/*
 * Finds the rule for a screen by name and gives rules a paced view of that screen. Show must run
 * first in each frame: it sets the frame number and top screen that every wait, lookup and
 * spending count here relies on. Lookups go through ScreenReader, while taps and drags are
 * scheduled on the shared script and start one common wait. Notes about a screen are dropped when
 * the top name changes, but spending and the done lists outlive it.
 */
#include "game/bot/ScreenRules.h"

#include "game/bot/ScreenReader.h"
#include "game/core/events/Forms.h"
#include "game/screens/home/UICurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace qb {

namespace bot_rules {
// The list is expanded twice, here to declare the rule functions and below to fill the table, so
// the two cannot drift apart. A listed form whose function is not defined fails at link time.
#define QB_BOT_RULE(form) void form##Rule(BotScreen& screen);
#include "game/bot/rules/BotRules.inc"
#undef QB_BOT_RULE
}  // namespace bot_rules

namespace {

struct NamedRule {
  const char* form;
  BotRule rule;
};

constexpr NamedRule kRules[] = {
#define QB_BOT_RULE(form) {Forms::form, &bot_rules::form##Rule},
#include "game/bot/rules/BotRules.inc"
#undef QB_BOT_RULE
};

// Frames a drag takes from press to release.
constexpr int kDragFrames = 12;

std::optional<long long> ShownAmountOf(const eng::Text* text) {
  if (!text || !text->gameObject()->activeInHierarchy()) return std::nullopt;
  return BotScreen::ReadAmount(text->text());
}

}  // namespace

BotRule FindBotRule(std::string_view form) {
  for (const NamedRule& r : kRules)
    if (form == r.form) return r.rule;
  return nullptr;
}

// The script is held by reference, so it must outlive this object.
BotScreen::BotScreen(eng::ScriptedInput& script, StopRun stop) : script_(script), stop_(std::move(stop)) {}

// The reset comes before WatchSpending, so the first amount read on a new screen only sets a
// baseline. Drops already counted in spent_ stay until TakeSpent.
void BotScreen::Show(const std::string& top, int frame) {
  frame_ = frame;
  if (top != top_) {
    top_ = top;
    since_ = frame;
    // Far enough back that no wait carries over from the last screen: even at frame 0 the gap is
    // 1000, above kRetapFrames.
    lastTap_ = -1000;
    looks_.clear();
    goldSeen_.reset();
    diamondsSeen_.reset();
  }
  WatchSpending();
}

void BotScreen::WatchSpending() {
  // The fight shows no currency bar, and a screen's bar may still be
  // filling in its first frames: only a settled screen's bar is read, and
  // only drops on one screen count, so a new screen's bar is never compared
  // with the last one's.
  if (top_.empty() || top_ == Forms::GameView || framesUp() < kSettleFrames / 2) return;
  // A fall from 500 to 350 adds 150; a rise to 400 adds nothing but becomes the new baseline. An
  // unreadable bar leaves the baseline alone, so a drop across the gap still counts.
  auto drop = [](std::optional<long long> now, std::optional<long long>& seen, long long& spent) {
    if (!now) return;
    if (seen && *now < *seen) spent += *seen - *now;
    seen = now;
  };
  drop(GoldShown(), goldSeen_, spent_.gold);
  drop(DiamondsShown(), diamondsSeen_, spent_.diamonds);
}

BotScreen::Spent BotScreen::TakeSpent() { return std::exchange(spent_, Spent{}); }

bool BotScreen::Settled() const { return framesUp() >= kSettleFrames && !TapsWaiting(); }

eng::GameObject* BotScreen::Shown(const std::string& path) const {
  return top_.empty() ? nullptr : ScreenReader::OpenScreenObject(top_, path);
}

bool BotScreen::ShowsButton(const std::string& path) const {
  return !top_.empty() && ScreenReader::ShownButton(top_, path) != nullptr;
}

std::vector<eng::GameObject*> BotScreen::ShownChildren(const std::string& path) const {
  std::vector<eng::GameObject*> shown;
  eng::GameObject* parent = Shown(path);
  if (!parent) return shown;
  eng::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (eng::GameObject* child = t->GetChild(i)->gameObject(); child->activeInHierarchy()) shown.push_back(child);
  return shown;
}

std::string BotScreen::TextAt(const std::string& path) const {
  eng::GameObject* object = Shown(path);
  if (!object) return {};
  auto* text = object->GetComponent<eng::Text>();
  if (!text) text = object->GetComponentInChildren<eng::Text>();
  return text ? text->text() : std::string();
}

std::optional<long long> BotScreen::AmountAt(const std::string& path) const { return ReadAmount(TextAt(path)); }

std::optional<long long> BotScreen::GoldShown() const {
  eng::GameObject* screen = Shown("");
  UICurrency* bar = screen ? screen->GetComponentInChildren<UICurrency>() : nullptr;
  return bar ? ShownAmountOf(bar->gold.get()) : std::nullopt;
}

std::optional<long long> BotScreen::DiamondsShown() const {
  eng::GameObject* screen = Shown("");
  UICurrency* bar = screen ? screen->GetComponentInChildren<UICurrency>() : nullptr;
  return bar ? ShownAmountOf(bar->diamond.get()) : std::nullopt;
}

// First asked at frame 100 with `frames` 30, an object that stays the same gives true from frame
// 130. A hidden object returns before `last` is updated, so its count starts afresh when it shows
// again.
bool BotScreen::Steady(const std::string& path, int frames) {
  eng::GameObject* object = Shown(path);
  std::optional<glm::vec2> at = object ? ScreenReader::CentreOf(*object) : std::nullopt;
  if (!at) return false;
  auto* image = object->GetComponent<eng::Image>();
  // Position and fill share one vector, so a single comparison notices a change in either.
  const glm::vec3 shown(*at, image ? image->fillAmount() : 0.0f);
  auto look = std::find_if(looks_.begin(), looks_.end(), [&](const Look& l) { return l.path == path; });
  if (look == looks_.end()) {
    looks_.push_back({path, shown, frame_, frame_});
    return frames <= 0;
  }
  // Not asked last frame: what happened since is unknown, so count afresh.
  if (look->shown != shown || look->last < frame_ - 1) {
    look->shown = shown;
    look->since = frame_;
  }
  look->last = frame_;
  return frame_ - look->since >= frames;
}

// Skips to the first digit, then reads whole part, one decimal and unit letter. "1.5K" gives whole
// 1, tenths 5 and unit 1000, hence 1000 + 5 * 100 = 1500.
std::optional<long long> BotScreen::ReadAmount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return std::nullopt;
  long long whole = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) whole = whole * 10 + (text[i] - '0');
  // One cut decimal at most, as the abbreviations write it.
  int tenths = 0;
  bool hasTenths = false;
  if (i + 1 < text.size() && text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
    tenths = text[i + 1] - '0';
    hasTenths = true;
    i += 2;
  }
  long long unit = 1;
  if (i < text.size()) {
    switch (text[i]) {
      case 'K': unit = 1000LL; break;
      case 'M': unit = 1000000LL; break;
      case 'B': unit = 1000000000LL; break;
      case 'T': unit = 1000000000000LL; break;
      case 'Q': unit = 1000000000000000LL; break;
      default: break;
    }
  }
  // Without a unit letter the decimal is dropped: "3.7" reads as 3.
  if (unit == 1) return whole;
  // Whole-number arithmetic keeps this exact, since the smallest unit that gets here is 1000 and
  // divides by ten evenly.
  return whole * unit + (hasTenths ? tenths * (unit / 10) : 0);
}

// The wait starts only when a tap really went out. A failed try leaves the rule free to test its
// next path in the same frame, while after a success every further try fails until the wait is
// over.
bool BotScreen::Tap(const std::string& path) {
  if (!Settled() || top_.empty()) return false;
  eng::GameObject* button = ScreenReader::ShownButton(top_, path);
  if (!button || !ScreenReader::Tap(script_, *button)) return false;
  Tapped();
  return true;
}

bool BotScreen::TapObject(const eng::GameObject& object) {
  if (!Settled() || !object.activeInHierarchy() || !ScreenReader::Tap(script_, object)) return false;
  Tapped();
  return true;
}

// The wait counts from the scheduling, and its 90 frames outlast the 12 of the drag.
bool BotScreen::Drag(const std::string& path, glm::vec2 by) {
  if (!Settled()) return false;
  eng::GameObject* object = Shown(path);
  std::optional<glm::vec2> from = object ? ScreenReader::CentreOf(*object) : std::nullopt;
  if (!from) return false;
  script_.Drag(script_.frame() + 1, *from, *from + by, kDragFrames);
  Tapped();
  return true;
}

bool BotScreen::Done(std::string_view what) const {
  return std::find(done_.begin(), done_.end(), what) != done_.end();
}

// Checked first, so a rule that marks the same thing every frame does not make the list grow.
void BotScreen::MarkDone(std::string_view what) {
  if (!Done(what)) done_.emplace_back(what);
}

bool BotScreen::DoneThisRun(std::string_view what) const {
  return std::find(doneThisRun_.begin(), doneThisRun_.end(), what) != doneThisRun_.end();
}

void BotScreen::MarkDoneThisRun(std::string_view what) {
  if (!DoneThisRun(what)) doneThisRun_.emplace_back(what);
}

// Calls the callback given to the constructor, which must hold a function by then. Control returns
// to the rule afterwards if the callback returns.
void BotScreen::NoRule(const std::string& why) { stop_("no rule for the screen " + top_ + ": " + why); }

}  // namespace qb
