#include "game/bot/ScreenRules.h"
#include "game/core/events/Forms.h"
#include "game/kits/ConverTool.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qb {
namespace {

// Amounts are read the way the screens write them, never above what the
// player really has: an abbreviated amount reads as its lower bound.
TEST(BotScreen, ReadsShownAmountsAsAPlayerDoes) {
  struct Case {
    const char* text;
    std::optional<long long> amount;
  };
  const Case cases[] = {
      {"0", 0},           {"980", 980},         {"1.5K", 1500},       {"123K", 123000},    {"2.5M", 2500000},
      {"12M", 12000000},  {"x3", 3},            {"Gold: 350", 350},   {"", std::nullopt},  {"FREE", std::nullopt},
      {"7B", 7000000000LL},
  };
  for (const Case& c : cases) EXPECT_EQ(BotScreen::ReadAmount(c.text), c.amount) << c.text;
  for (long long amount : {999LL, 1000LL, 1999LL, 45678LL, 999999LL, 1000000LL, 123456789LL}) {
    const std::string shown = ConverTool::ToK(std::to_string(amount));
    const std::optional<long long> read = BotScreen::ReadAmount(shown);
    ASSERT_TRUE(read) << shown;
    EXPECT_LE(*read, amount) << shown;
    EXPECT_GT(*read * 1.1, static_cast<double>(amount)) << shown;
  }
}

// Every screen a level passes through has its rule; the fight is the bot's
// own and screens nobody wrote a rule for have none.
TEST(BotScreen, RulesAreFoundByScreenName) {
  for (const char* form : {Forms::LoadingView, Forms::HomeView, Forms::GunPushView, Forms::ReviveView,
                           Forms::WinView, Forms::FailView})
    EXPECT_NE(FindBotRule(form), nullptr) << form;
  EXPECT_EQ(FindBotRule(Forms::GameView), nullptr);
  EXPECT_EQ(FindBotRule("NoSuchView"), nullptr);
  EXPECT_EQ(FindBotRule(""), nullptr);
}

}  // namespace
}  // namespace qb
