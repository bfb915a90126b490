#include "game/bot/Bot.h"
#include "game/bot/BotReport.h"
#include "game/bot/ScreenReader.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/config/WeaponUpData.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/LevelResult.h"
#include "game/core/app/ProgramOptions.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/opponents/BossDog.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/GameObject.h"
#include "game/profile/PlayerData.h"
#include "game/screens/endshop/EndShopTally.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qb {
namespace {

// One autoplay run as `quellbrook --headless --autoplay N` makes it, with
// the bot's lines, the summary and the errors it logged.
struct BotRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;
  std::string text;
  nlohmann::json summary;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

BotRun RunBot(ProgramOptions o, int levels, double skill, std::function<void(int)> alsoEachFrame = {}) {
  BotRun run;
  eng::LogCapture log;
  std::ostringstream out;
  {
    GameRunner runner(o);
    Bot bot(runner, Bot::Options{levels, skill, o.seed}, out);
    if (alsoEachFrame)
      runner.SetFrameHook([&](int frame) {
        bot.Step(frame);
        alsoEachFrame(frame);
      });
    run.exitCode = runner.Run();
    run.summary = nlohmann::json::parse(runner.SummaryLine());
  }
  run.text = out.str();
  std::istringstream in(run.text);
  for (std::string line; std::getline(in, line);) run.lines.push_back(nlohmann::json::parse(line));
  for (const eng::LogLine& line : log.Lines()) {
    // The tracking endpoint is not set in tests; its complaint is expected.
    if (line.level == eng::LogLevel::Error && line.text.find("No Track Url") == std::string::npos)
      run.errors.push_back(line.text);
    if (line.level == eng::LogLevel::Warning) run.warnings.push_back(line.text);
  }
  std::filesystem::remove_all(o.dataDir);
  return run;
}

// Frames enough for a few levels; the bot ends the run well before.
constexpr int kFrameCap = 60 * 60 * 8;

// From a fresh profile the strong bot starts level 1 from the home screen,
// wins it and collects, and the run ends on its own with one line.
TEST(Bot, StrongBotWinsLevelOneFromHomeAndEndsTheRun) {
  BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap, 0, "bot-l1"), 1, 1.0);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  EXPECT_LT(run.summary["frames"].get<int>(), kFrameCap) << "the bot ended the run";
  ASSERT_EQ(run.lines.size(), 1u) << run.text;
  const nlohmann::json& line = run.lines[0];
  EXPECT_EQ(line["level"], 1);
  EXPECT_EQ(line["result"], "won");
  EXPECT_GT(line["shots"].get<int>(), 0);
  EXPECT_GE(line["shots"].get<int>(), line["hits"].get<int>());
  EXPECT_EQ(line["kills"], run.summary["fight"]["kills"]);
  EXPECT_EQ(line["kills"], run.summary["enemies"]["woken"]) << "every enemy that came out fell";
  EXPECT_GT(line["seconds"].get<double>(), 5.0);
  // The win screen's pay, as the result and the profile saw it.
  EXPECT_EQ(line["gold"], run.summary["result"]["gold"]);
  EXPECT_GT(line["gold"].get<int>(), 0);
  EXPECT_EQ(run.summary["profile"]["NowLevel"], 2);
  // The line's keys, in the order a reader of the lines expects.
  const std::string first = run.text.substr(0, run.text.find('\n'));
  std::size_t last = 0;
  for (const char* key : {"level", "result", "seconds", "shots", "hits", "headShots", "kills", "damageTaken", "deaths",
                          "revives", "gold", "diamond", "goldSpent", "diamondSpent"}) {
    const std::size_t at = first.find(std::string("\"") + key + "\"");
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GE(at, last) << key;
    last = at;
  }
  const nlohmann::json& bot = run.summary["bot"];
  EXPECT_EQ(bot["levels"], 1);
  EXPECT_EQ(bot["wins"], 1);
  EXPECT_EQ(bot["shots"], line["shots"]);
  EXPECT_EQ(bot["gold"], line["gold"]);
  EXPECT_TRUE(bot["stoppedOn"].is_null());
  EXPECT_GT(bot["fightFrames"].get<int>(), 0);
}

// Two levels from a fresh profile pass every screen on the way: the day's
// sign-in (over the first home screen at once, claimed), home, the wheel and
// the shop visited from home once, the armoury before each level, the
// fight, the win screen (its multiplier advert taken), home again, the
// weapon trial offered before level 2 (taken), the fight and the win screen.
TEST(Bot, PlaysTwoLevelsThroughTheScreensOnTheWay) {
  std::vector<std::string> screens;
  bool multipliedOnce = false;
  BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap, 0, "bot-two"), 2, 1.0, [&](int) {
    const std::string top = ScreenReader::TopScreen();
    if (!top.empty() && (screens.empty() || screens.back() != top)) screens.push_back(top);
    multipliedOnce = multipliedOnce || LevelResult::Get().multiplied;
  });
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_EQ(run.lines.size(), 2u) << run.text;
  EXPECT_EQ(run.lines[0]["result"], "won");
  EXPECT_EQ(run.lines[1]["level"], 2);
  EXPECT_EQ(run.lines[1]["result"], "won");
  const std::vector<std::string> expected = {
      Forms::SignView,      Forms::HomeView, Forms::LotteryView, Forms::HomeView,      Forms::ShopView,
      Forms::HomeView,      Forms::WarehouseView, Forms::HomeView, Forms::GameView, Forms::WinView,
      Forms::HomeView,      Forms::WarehouseView, Forms::HomeView, Forms::GunPushView, Forms::GameView,
      Forms::WinView};
  std::vector<std::string> passed;
  for (const std::string& s : screens)
    if (s != Forms::LoadingView) passed.push_back(s);
  ASSERT_GE(passed.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(passed.begin(), passed.begin() + expected.size()), expected);
  EXPECT_TRUE(multipliedOnce) << "the win screen's advert multiplied the pay";
  EXPECT_EQ(run.summary["sign"]["claimed"], nlohmann::json::array({1})) << "the bot claims the sign-in";
  EXPECT_EQ(run.summary["bot"]["wins"], 2);
  EXPECT_EQ(run.summary["bot"]["gold"].get<long long>(),
            run.lines[0]["gold"].get<long long>() + run.lines[1]["gold"].get<long long>());
}

// The wheel and the shop are visited from home once a run, before the first
// level: one free advert spin whose prize is collected before the wheel is
// left, and the shop left without buying. What the currency bar shows spent
// is the armoury's upgrades alone (to within the bar's abbreviation), and no
// diamonds. Back home after level 1 the bot looks into the armoury, not the
// wheel or the shop, and goes on to level 2.
TEST(Bot, SpinsTheWheelOnceAndLeavesTheShopOnceARun) {
  std::vector<std::string> screens;
  bool prizeShown = false;
  bool prizeLeftUncollected = false;
  bool prizeUpLastFrame = false;
  std::string last;
  BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap, 0, "bot-visits"), 2, 1.0, [&](int) {
    const std::string top = ScreenReader::TopScreen();
    if (top == Forms::LotteryView) {
      prizeUpLastFrame = ScreenReader::OpenScreenObject(Forms::LotteryView, "Panel/Reward") != nullptr;
      prizeShown = prizeShown || prizeUpLastFrame;
    } else if (last == Forms::LotteryView) {
      prizeLeftUncollected = prizeLeftUncollected || prizeUpLastFrame;
    }
    if (!top.empty() && top != last) screens.push_back(top);
    if (!top.empty()) last = top;
  });
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_EQ(run.lines.size(), 2u) << run.text;
  EXPECT_EQ(std::count(screens.begin(), screens.end(), Forms::LotteryView), 1);
  EXPECT_EQ(std::count(screens.begin(), screens.end(), Forms::ShopView), 1);
  const auto firstFight = std::find(screens.begin(), screens.end(), Forms::GameView);
  EXPECT_LT(std::find(screens.begin(), screens.end(), Forms::ShopView), firstFight) << "visited before level 1";
  EXPECT_EQ(run.summary["lottery"]["advertSpinsToday"], 1);
  EXPECT_EQ(run.summary["lottery"]["sinceGuaranteed"], 1) << "one spin stopped on a prize";
  EXPECT_TRUE(prizeShown);
  EXPECT_FALSE(prizeLeftUncollected) << "the prize was collected before the wheel was left";
  EXPECT_EQ(run.summary["shop"]["purchases"], 0);
  for (const nlohmann::json& line : run.lines) EXPECT_EQ(line["diamondSpent"], 0) << line.dump();
  const nlohmann::json& armoury = run.summary["armoury"];
  EXPECT_NEAR(run.summary["bot"]["goldSpent"].get<double>(), armoury["goldSpent"].get<double>(),
              100.0 * armoury["upgrades"].get<double>());
  EXPECT_TRUE(run.summary["bot"]["stoppedOn"].is_null());
}

// The same seed, options and profile play the same game.
// The play is the same; the memory a run happens to hold is not play.
std::vector<nlohmann::json> WithoutMemory(std::vector<nlohmann::json> lines) {
  for (nlohmann::json& line : lines) line.erase("rssMb");
  return lines;
}

TEST(Bot, TheSameRunTwiceGivesTheSameLines) {
  BotRun a = RunBot(test::HeadlessRunOptions(kFrameCap, 2, "bot-same-a"), 1, 1.0);
  BotRun b = RunBot(test::HeadlessRunOptions(kFrameCap, 2, "bot-same-b"), 1, 1.0);
  ASSERT_FALSE(a.lines.empty());
  EXPECT_EQ(WithoutMemory(a.lines), WithoutMemory(b.lines));
}

// Every part of a player's hands gets worse as the skill drops, and the
// skill is held to 0..1.
TEST(Bot, HandsWorsenSteadilyWithTheSkill) {
  const double skills[] = {1.0, 0.8, 0.6, 0.3, 0.0};
  for (std::size_t i = 1; i < std::size(skills); ++i) {
    SCOPED_TRACE(skills[i]);
    const Bot::Hands better = Bot::Hands::For(skills[i - 1]);
    const Bot::Hands worse = Bot::Hands::For(skills[i]);
    EXPECT_GT(worse.reactionFrames, better.reactionFrames);
    EXPECT_GE(worse.lookEvery, better.lookEvery);
    EXPECT_GT(worse.aimError, better.aimError);
    EXPECT_GT(worse.settleFrames, better.settleFrames);
    EXPECT_GT(worse.shake, better.shake);
    EXPECT_LT(worse.drag, better.drag);
    EXPECT_TRUE(better.headsFirst || !worse.headsFirst);
  }
  const Bot::Hands best = Bot::Hands::For(1.0);
  EXPECT_EQ(best.aimError, 0.0f) << "the strong bot aims true";
  EXPECT_EQ(best.shake, 0.0f);
  EXPECT_GE(best.drag, 720.0f) << "and its finger is where it looks in one move";
  EXPECT_EQ(Bot::Hands::For(7.0).reactionFrames, best.reactionFrames);
  EXPECT_EQ(Bot::Hands::For(-1.0).reactionFrames, Bot::Hands::For(0.0).reactionFrames);
}

// A weak player reacts late, trails what moves and aims wide, yet wins the
// first five levels from a fresh profile on his first tries, hitting less and
// taking longer than the strong bot; every fall is revived and the run ends
// on its own with its lines.
TEST(Bot, WeakBotWinsTheFirstFiveLevelsPlayingWorse) {
  BotRun strong = RunBot(test::HeadlessRunOptions(60 * 60 * 20, 0, "bot-strong"), 5, 1.0);
  BotRun weak = RunBot(test::HeadlessRunOptions(60 * 60 * 20, 0, "bot-weak"), 5, 0.3);
  ASSERT_EQ(weak.exitCode, 0);
  EXPECT_TRUE(weak.errors.empty()) << weak.errors.front();
  ASSERT_EQ(weak.lines.size(), 5u) << weak.text;
  ASSERT_EQ(strong.lines.size(), 5u) << strong.text;
  double weakShots = 0, weakHits = 0, strongShots = 0, strongHits = 0, weakSeconds = 0, strongSeconds = 0;
  for (int i = 0; i < 5; ++i) {
    const nlohmann::json& w = weak.lines[i];
    EXPECT_EQ(w["level"], i + 1);
    EXPECT_EQ(w["result"], "won") << w.dump();
    EXPECT_EQ(w["revives"], w["deaths"]) << "every death was revived by the advert";
    weakShots += w["shots"].get<double>(), weakHits += w["hits"].get<double>();
    weakSeconds += w["seconds"].get<double>();
    strongShots += strong.lines[i]["shots"].get<double>(), strongHits += strong.lines[i]["hits"].get<double>();
    strongSeconds += strong.lines[i]["seconds"].get<double>();
  }
  const double weakAccuracy = weakHits / weakShots;
  EXPECT_LT(weakAccuracy, 0.8 * strongHits / strongShots);
  // Believably poor, not hopeless: a few shots in ten find their mark.
  EXPECT_GT(weakAccuracy, 0.08);
  EXPECT_GT(weakSeconds, 1.2 * strongSeconds);
  EXPECT_EQ(weak.summary["bot"]["skill"], 0.3);
  EXPECT_EQ(weak.summary["bot"]["wins"], 5);
}

// The dog handler's dogs run at the soldier from the kennel truck: the bot
// shoots each one down before it is close enough to bite, and wins.
TEST(Bot, ShootsTheBossDogsBeforeTheyBite) {
  std::vector<const eng::GameObject*> dogs;
  int bites = 0;
  std::vector<const eng::GameObject*> bitten;
  BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap, 20, "bot-dogs"), 1, 1.0, [&](int) {
    for (BossDog* dog : eng::FindObjectsOfType<BossDog>()) {
      const eng::GameObject* object = dog->gameObject();
      if (std::find(dogs.begin(), dogs.end(), object) == dogs.end()) dogs.push_back(object);
      // A living dog that has stopped charging has bitten.
      if (dog->enemyAlive && !dog->isAttack && std::find(bitten.begin(), bitten.end(), object) == bitten.end()) {
        bitten.push_back(object);
        ++bites;
      }
    }
  });
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_EQ(run.lines.size(), 1u) << run.text;
  EXPECT_EQ(run.lines[0]["result"], "won") << run.lines[0].dump();
  EXPECT_GE(dogs.size(), 2u) << "the handler let at least one pack loose";
  EXPECT_EQ(bites, 0);
  EXPECT_GE(run.lines[0]["kills"].get<std::size_t>(), dogs.size()) << "every dog fell";
}

// Level 6 stands a hostage among the enemies: the bot never fires with a
// hostage on the line, so none is hit and the level is not lost to one.
TEST(Bot, NeverShootsTheHostageOfLevelSix) {
  BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap, 6, "bot-hostage"), 1, 1.0);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 1u) << run.text;
  EXPECT_NE(run.lines[0]["result"], "lostByHostage");
  EXPECT_EQ(run.summary["objects"]["hostagesKilled"], 0);
  EXPECT_GT(run.lines[0]["kills"].get<int>(), 0);
}

// The cheapest step the armoury sells for gold on the equipped weapon's
// three lines, as its buttons price it; nothing when every line is at its
// limit or its next step asks for an advert.
std::optional<long long> CheapestGoldStep() {
  PlayerData& profile = PlayerData::Instance();
  const int id = profile.my_GameData.NowWeaponId;
  const Struct_Weapons* row = Struct_Weapons::Row(static_cast<std::size_t>(id));
  if (!row) return std::nullopt;
  const WeaponData levels = profile.GetWeaponById(id);
  std::istringstream limits(row->upgrades_limit);
  std::optional<long long> cheapest;
  const int at[] = {levels.Dmg, levels.Recoil, levels.Speed};
  for (int line = 0; line < 3; ++line) {
    std::string limit;
    if (!std::getline(limits, limit, '_') || at[line] >= std::stoi(limit)) continue;
    const Struct_upgradeconfig* next =
        WeaponUpData::Instance().GetData(static_cast<int>(row->Firearm_model), line + 1, at[line] + 1);
    if (!next || next->ad == 1) continue;
    const auto price = static_cast<long long>(row->upgrades_price * static_cast<float>(next->cost) + 0.5f);
    if (!cheapest || price < *cheapest) cheapest = price;
  }
  return cheapest;
}

// Each time the bot leaves the armoury it has bought every step its gold
// covered: what it keeps is less than the cheapest step still for sale (to
// within the currency bar's abbreviation, which it reads as a player does).
TEST(Bot, LeavesTheArmouryOnlyWhenNoStepIsAffordable) {
  std::string last;
  std::vector<std::pair<long long, long long>> leftWith;  // gold kept, cheapest step
  BotRun run = RunBot(test::HeadlessRunOptions(60 * 60 * 12, 0, "bot-spends"), 3, 1.0, [&](int) {
    const std::string top = ScreenReader::TopScreen();
    if (top.empty()) return;
    if (last == Forms::WarehouseView && top != last) {
      if (const std::optional<long long> step = CheapestGoldStep())
        leftWith.emplace_back(std::stoll(PlayerData::Instance().GetPropCount(PropType::Gold)), *step);
    }
    last = top;
  });
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_FALSE(leftWith.empty()) << "the bot looked into the armoury with something left to buy";
  for (const auto& [gold, step] : leftWith) EXPECT_LT(gold, step + 100) << "left " << gold << " gold unspent";
  EXPECT_GT(run.summary["armoury"]["upgrades"].get<int>(), 3) << "several steps, not one a visit";
}

// A profile holding a weapon the bot did not choose (the rocket launcher,
// the machine gun, a sniper rifle, a fresh rifle): the bot's look into the
// armoury from home leaves the best gun it owns for tapping one burst at a
// time equipped (rifles over sub-machine guns over pistols, the higher
// damage shown among those), whichever place on the carousel it stands at
// (the carousel keeps the order of the weapon ids).
TEST(Bot, TheArmouryVisitTradesTheRocketLauncherOrMachineGunForABurstGun) {
  constexpr int kGlock = 0, kDeagle = 1, kMP5 = 2, kUMP45 = 3, kM4A1 = 4, kScarH = 5, kBarrett = 8, kM249 = 9, kRPG = 10,
                kAK47 = 11;
  struct Case {
    const char* name;
    std::vector<int> owned;
    int inHand;
    int fightsWith;
  };
  const Case cases[] = {
      {"rocket launcher among rifles and a sniper rifle", {kM4A1, kM249, kAK47, kBarrett}, kRPG, kAK47},
      {"the rifle of the highest damage, left of the launcher", {kM4A1, kScarH, kAK47}, kRPG, kScarH},
      {"machine gun, a pistol of higher damage", {kDeagle, kMP5}, kM249, kMP5},
      {"machine gun and rocket launcher only", {kRPG}, kM249, kGlock},
      {"a sniper rifle in hand", {kM4A1, kUMP45}, kBarrett, kM4A1},
      {"a rifle of less damage in hand", {kAK47, kRPG}, kM4A1, kAK47},
      {"the rifle in hand is the best", {kM4A1, kMP5}, kScarH, kScarH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool armed = false;
    bool armoury = false;
    std::optional<int> fought;
    BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap, 0, "bot-equip"), 1, 1.0, [&](int) {
      const std::string top = ScreenReader::TopScreen();
      PlayerData& profile = PlayerData::Instance();
      if (!armed && top == Forms::HomeView) {
        for (int id : c.owned) profile.AddPropCount(PropType::Weapon, "1", id);
        profile.AddPropCount(PropType::Weapon, "1", c.inHand);
        profile.my_GameData.NowWeaponId = c.inHand;
        armed = true;
      }
      armoury = armoury || top == Forms::WarehouseView;
      if (!fought && top == Forms::GameView) fought = profile.my_GameData.NowWeaponId;
    });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    ASSERT_TRUE(armoury);
    ASSERT_TRUE(fought);
    EXPECT_EQ(*fought, c.fightsWith);
    EXPECT_EQ(run.summary["profile"]["NowWeaponId"], c.fightsWith) << "saved with the profile";
  }
}

// Level 4's treasure pays the rocket launcher from the gift balloons, which
// puts it in hand, and the weapon-unlock offer comes next. Its advert goes
// straight into level 5, so the bot declines it, goes home and trades the
// launcher at the armoury before the level.
TEST(Bot, AGiftOfAnUnsuitedWeaponIsTradedAtHomeBeforeTheNextLevel) {
  constexpr int kRPG = 10;
  bool onlyTheLauncher = false;
  bool gift = false;
  bool offer = false;
  std::optional<int> fought;
  BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap * 2, 0, "bot-gift"), 5, 1.0, [&](int) {
    const std::string top = ScreenReader::TopScreen();
    PlayerData& profile = PlayerData::Instance();
    if (top == Forms::GameView && profile.my_GameData.NowLevel == 4) {
      if (!onlyTheLauncher) {
        // Level 4's balloons (gift row 0) hold the launcher and nothing else.
        Struct_BalloonGift::Clear();
        ParseTableText<Struct_BalloonGift>("0###10#\n");
        onlyTheLauncher = true;
      }
      if (GameMgr* game = GameMgr::Instance(); game && game->player && game->player->my_StatusInfo)
        game->player->my_StatusInfo->reward_Treasure = 1;
    }
    gift = gift || top == Forms::GiftView;
    offer = offer || top == Forms::WeaponUnlockView;
    if (!fought && top == Forms::GameView && profile.my_GameData.NowLevel == 5) fought = profile.my_GameData.NowWeaponId;
  });
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_EQ(run.lines.size(), 5u) << run.text;
  ASSERT_TRUE(gift);
  ASSERT_TRUE(offer);
  const nlohmann::json& owned = run.summary["profile"]["weapons"];
  EXPECT_NE(std::find(owned.begin(), owned.end(), kRPG), owned.end()) << "the gift was paid";
  EXPECT_EQ(run.summary["armoury"]["unlocksTaken"], 0) << "the offer is declined";
  ASSERT_TRUE(fought);
  EXPECT_NE(*fought, kRPG) << "level 5 is fought with a burst gun";
  for (const nlohmann::json& line : run.lines) EXPECT_EQ(line["result"], "won") << line.dump();
}

// The end shop after level 5, with diamonds enough for every card: the bot
// buys the dearest card, the best weapon on offer, and only that one.
TEST(Bot, BuysTheBestWeaponTheEndShopOffersWithinItsDiamonds) {
  EndShopTally::Get().Reset();
  bool rich = false;
  std::vector<long long> prices;
  BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap, 5, "bot-endshop"), 1, 1.0, [&](int) {
    const std::string top = ScreenReader::TopScreen();
    if (!rich && top == Forms::GameView) {
      PlayerData::Instance().SetPropCount(PropType::Diamond, "100000");
      rich = true;
    }
    if (top != Forms::EndShopView || !prices.empty()) return;
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* price =
          ScreenReader::OpenScreenObject(Forms::EndShopView, "Content/Item" + std::to_string(i) + "/Btn_Buy/Price");
      auto* text = price ? price->GetComponent<eng::Text>() : nullptr;
      if (text && !text->text().empty()) prices.push_back(std::stoll(text->text()));
    }
  });
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_GE(prices.size(), 2u) << "the end shop offered a choice";
  const nlohmann::json& shop = run.summary["endShop"];
  ASSERT_EQ(shop["weaponsBought"].size(), 1u);
  EXPECT_EQ(shop["diamondsSpent"].get<long long>(), *std::max_element(prices.begin(), prices.end()));
  EndShopTally::Get().Reset();  // the counts are the process's; leave none behind
}

// From a fresh profile the strong bot plays levels 1 to 9 in order and wins
// each on its first try, through every way a level ends: the armoury's
// upgrade mode after 4 and 8, the end shop after 5, the weapon-unlock offer
// after 4 and 9, and the win screen.
TEST(Bot, StrongBotWinsTheFirstNineLevelsThroughEveryLevelEnding) {
  std::vector<std::string> screens;
  BotRun run = RunBot(test::HeadlessRunOptions(60 * 60 * 30, 0, "bot-nine"), 9, 1.0, [&](int) {
    const std::string top = ScreenReader::TopScreen();
    if (!top.empty() && std::find(screens.begin(), screens.end(), top) == screens.end()) screens.push_back(top);
  });
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_EQ(run.lines.size(), 9u) << run.text;
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(run.lines[i]["level"], i + 1) << "no level is skipped or played twice";
    EXPECT_EQ(run.lines[i]["result"], "won") << run.lines[i].dump();
  }
  for (const char* form : {Forms::WarehouseView, Forms::EndShopView, Forms::WeaponUnlockView})
    EXPECT_NE(std::find(screens.begin(), screens.end(), form), screens.end()) << form;
  EXPECT_EQ(run.summary["bot"]["wins"], 9);
  EXPECT_EQ(run.summary["profile"]["NowLevel"], 10);
  // The bot spends its gold on the armoury's upgrades, from home and in
  // upgrade mode, and sees each on the currency bar, to within the bar's
  // abbreviation ("4.3K").
  const nlohmann::json& armoury = run.summary["armoury"];
  EXPECT_GT(armoury["upgrades"].get<int>(), 9) << "more than one step a level";
  EXPECT_NEAR(run.summary["bot"]["goldSpent"].get<double>(), armoury["goldSpent"].get<double>(),
              100.0 * armoury["upgrades"].get<double>());
  EXPECT_EQ(run.summary["bot"]["diamondSpent"], run.summary["endShop"]["diamondsSpent"]);
  EXPECT_TRUE(run.summary["bot"]["stoppedOn"].is_null());
}

// A screen the bot has no rule for is named in the log and the run stops
// there, cleanly.
TEST(Bot, AScreenWithoutARuleStopsTheRunCleanly) {
  bool pushed = false;
  BotRun run = RunBot(test::HeadlessRunOptions(kFrameCap, 0, "bot-norule"), 1, 1.0, [&](int) {
    if (!pushed && ScreenReader::TopScreen() == Forms::HomeView) {
      MainFormLayer::Instance()->PushForm(Forms::TaskView, false, {});
      pushed = true;
    }
  });
  ASSERT_TRUE(pushed);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  EXPECT_LT(run.summary["frames"].get<int>(), 600);
  EXPECT_EQ(run.summary["bot"]["stoppedOn"], Forms::TaskView);
  bool named = false;
  for (const std::string& w : run.warnings) named = named || w.find("no rule for the screen TaskView") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(run.lines.empty()) << "no level was played";
}

// The two bot options on the command line.
TEST(Bot, CommandLineOptions) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int autoplay;
    double skill;
  };
  const Case cases[] = {
      {{"--headless"}, true, 0, 1.0},
      {{"--autoplay", "3", "--bot-skill", "0.3"}, true, 3, 0.3},
      {{"--autoplay", "1", "--bot-skill", "0"}, true, 1, 0.0},
      {{"--autoplay", "0"}, false, 0, 1.0},
      {{"--bot-skill", "1.5"}, false, 0, 1.0},
      {{"--bot-skill", "-0.1"}, false, 0, 1.0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"quellbrook"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::optional<int> exitCode;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ProgramOptions o = ParseProgramOptions(static_cast<int>(argv.size()), argv.data(), "assets", exitCode);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(!exitCode.has_value(), c.ok) << c.args.front();
    if (!c.ok) continue;
    EXPECT_EQ(o.autoplay, c.autoplay);
    EXPECT_DOUBLE_EQ(o.botSkill, c.skill);
  }
}

// Totals add the levels up and give the fight's allocations per frame.
TEST(Bot, TotalsAddLevelsAndAllocationsPerFightFrame) {
  BotTotals totals;
  BotLevelRecord won;
  won.result = "won";
  won.shots = 10;
  won.gold = 200;
  won.seconds = 30.004;
  BotLevelRecord lost = won;
  lost.result = "lostByDeath";
  lost.deaths = 1;
  totals.Add(won);
  totals.Add(lost);
  totals.fightAllocs = 3;
  totals.fightFrames = 4;
  const nlohmann::json j = totals.ToJson(0.5);
  EXPECT_EQ(j["levels"], 2);
  EXPECT_EQ(j["wins"], 1);
  EXPECT_EQ(j["losses"], 1);
  EXPECT_EQ(j["shots"], 20);
  EXPECT_EQ(j["gold"], 400);
  EXPECT_EQ(j["deaths"], 1);
  EXPECT_DOUBLE_EQ(j["fightAllocsPerFrame"].get<double>(), 0.75);
  // Seconds print short: 60.01, not 60.009999999999998.
  EXPECT_EQ(j["seconds"].dump(), "60.01");
}

}  // namespace
}  // namespace qb
