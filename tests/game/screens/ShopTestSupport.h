#pragma once

#include "game/core/app/AppGame.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/home/TipsView.h"
#include "game/screens/shop/ShopView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

#include "tests/support/HeadlessRun.h"
#include "tests/support/ScreenTaps.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace qb::test {

// A whole run of the shipped game from a fresh profile given `gold` and
// `diamonds`: the home screen's shop button is tapped, then each path of
// `taps` under the shop in turn once it shows and can be pressed, every
// tap through the engine's input and the UI event system. The run goes on
// `framesAfter` frames after the last tap. `host` names the scripted host's
// preset; `setUpHost` may change its answers once the game has it.
struct ShopSession {
  const char* host = "success";
  std::vector<std::string> taps;
  int framesAfter = 120;
  std::string gold = "0", diamonds = "0";
  std::function<void(eng::ScriptedHost& host, const std::string& bridgeObject)> setUpHost;
  // Runs every frame once the taps are made, with the frames since the last
  // (or since the shop opened).
  std::function<void(int framesSince)> watch;
  std::string lang = "US";
  std::string screenshot;
};

struct ShopOutcome {
  bool shopOpened = false;
  // Whether home's shop button opened it.
  bool openedByButton = false;
  // The first tap that never became possible, if any.
  std::string stuckAt;
  std::string goldAtOpen, diamondsAtOpen, gold, diamonds;
  // The profile as the save file on disk has it after the run.
  std::string savedDiamonds, savedGold;
  bool savedOwns(PropType type, int id) const {
    for (const auto& [t, i] : savedOwned)
      if (t == type && i == id) return true;
    return false;
  }
  std::vector<std::pair<PropType, int>> savedOwned;
  int savedWeapon = -1, savedSkin = -1;
  int payRequests = 0;
  std::vector<std::string> payArguments;
  // Texts of the tips shown on the tips layer, in order.
  std::vector<std::string> tips;
  std::vector<std::string> errors;
  nlohmann::json summary;
};

// The errors of a run, less the tracking URL a test run has none of.
inline std::vector<std::string> UnexpectedErrors(const ShopOutcome& out) {
  std::vector<std::string> left;
  for (const std::string& e : out.errors)
    if (e.find("No Track Url") == std::string::npos) left.push_back(e);
  return left;
}

inline ShopOutcome RunShop(const ShopSession& s, const std::string& name) {
  constexpr int kSettle = 20, kStuck = 240, kBootLimit = 60 * 40;
  ProgramOptions o = HeadlessRunOptions(kBootLimit, 0, "shop-" + name);
  o.host = std::string("scripted:") + s.host;
  o.lang = s.lang;
  if (!s.screenshot.empty()) {
    o.windowWidth = 1280;
    o.windowHeight = 720;
    // Asked for at the end of the session (below); set here so the run draws.
    o.screenshot = s.screenshot;
  }
  ShopOutcome out;
  eng::LogCapture log;
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  eng::ScriptedHost* host = nullptr;
  bool funded = false, shotAsked = false;
  int homeSince = -1, openSince = -1, lastTap = -1, waitingSince = -1, doneAt = -1;
  std::size_t next = 0;
  std::string lastTip;
  runner.SetFrameHook([&](int frame) {
    MainFormLayer* main = MainFormLayer::Instance();
    PlayerData& profile = PlayerData::Instance();
    if (!funded && main && main->IsFormActive(Forms::LoadingView)) {
      profile.SetPropCount(PropType::Gold, s.gold);
      profile.SetPropCount(PropType::Diamond, s.diamonds);
      funded = true;
    }
    if (!host && AppGame::Instance() && eng::Engine::HasCurrent()) {
      host = dynamic_cast<eng::ScriptedHost*>(eng::Engine::Current().GetService<eng::HostBridge>());
      if (host && s.setUpHost) s.setUpHost(*host, AppGame::Instance()->gameObject()->name());
    }
    if (TipsFormLayer* tips = TipsFormLayer::Instance()) {
      auto* view = dynamic_cast<TipsView*>(tips->GetForm(Forms::TipsView));
      const bool shown = view && view->gameObject()->activeInHierarchy() && view->m_TipsText;
      const std::string now = shown ? view->m_TipsText->text() : "";
      if (shown && now != lastTip) out.tips.push_back(now);
      lastTip = now;
    }
    if (!main) return;
    if (!out.shopOpened) {
      if (main->IsTopForm(Forms::ShopView)) {
        out.shopOpened = true;
        openSince = frame;
        out.goldAtOpen = profile.GetPropCount(PropType::Gold);
        out.diamondsAtOpen = profile.GetPropCount(PropType::Diamond);
        return;
      }
      if (!main->IsFormActive(Forms::HomeView)) return;
      if (homeSince < 0) homeSince = frame;
      const int up = frame - homeSince;
      if (up < kSettle || (up - kSettle) % kSettle != 0) return;
      // The day's sign-in may open over home first: it is closed, then
      // home's shop button is tapped. Should neither work, the shop is
      // opened the way the button opens it, and the outcome says so.
      if (main->IsTopForm(Forms::HomeView)) {
        if (TapButton(script, Forms::HomeView, "Btn_Shop")) out.openedByButton = true;
      } else if (main->IsTopForm(Forms::SignView)) {
        TapButton(script, Forms::SignView, "Panel/Btn_Close");
      }
      if (up > kStuck * 2) {
        out.openedByButton = false;
        main->PushForm(Forms::ShopView, true, {});
      }
      return;
    }
    if (next < s.taps.size()) {
      const int since = std::max(openSince, lastTap);
      if (frame - since < kSettle) return;
      if (waitingSince < 0) waitingSince = frame;
      if (TapButton(script, Forms::ShopView, s.taps[next])) {
        ++next;
        lastTap = frame;
        waitingSince = -1;
      } else if (frame - waitingSince > kStuck) {
        out.stuckAt = s.taps[next];
        runner.Stop();
      }
      return;
    }
    if (doneAt < 0) doneAt = frame;
    if (s.watch) s.watch(frame - std::max(openSince, lastTap));
    if (frame - doneAt < s.framesAfter) return;
    if (!s.screenshot.empty()) {
      eng::Renderer* renderer = eng::Renderer::Current();
      if (!shotAsked && renderer) {
        renderer->RequestScreenshot(s.screenshot, 0);
        shotAsked = true;
      }
      if (renderer && renderer->screenshotPending()) return;
    }
    runner.Stop();
  });
  runner.Run();
  PlayerData& profile = PlayerData::Instance();
  out.gold = profile.GetPropCount(PropType::Gold);
  out.diamonds = profile.GetPropCount(PropType::Diamond);
  if (host) {
    out.payRequests = host->CallCount("AndroidCall_DoPay");
    for (const eng::HostCall& call : host->calls())
      if (call.method == "AndroidCall_DoPay") out.payArguments.push_back(call.arg);
  }
  out.summary = nlohmann::json::parse(runner.SummaryLine());
  for (const eng::LogLine& line : log.Lines())
    if (line.level == eng::LogLevel::Error) out.errors.push_back(line.text);
  PlayerData disk;
  disk.SetDataFolder(o.dataDir);
  disk.Init(PlayerData::SaveFileName(s.lang));
  out.savedDiamonds = disk.PeekPropCount(PropType::Diamond);
  out.savedGold = disk.PeekPropCount(PropType::Gold);
  for (int id = 0; id < 20; ++id)
    for (PropType type : {PropType::Weapon, PropType::Skin})
      if (disk.IsHaveProp(type, id)) out.savedOwned.emplace_back(type, id);
  out.savedWeapon = disk.my_GameData.NowWeaponId;
  out.savedSkin = disk.my_GameData.NowSkinId;
  return out;
}

}  // namespace qb::test
