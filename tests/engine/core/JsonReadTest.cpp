/*
 * Checks the JSON layer in three stages: parsing text under a nesting limit, reading a number into
 * a typed field, and reporting errors by file and path. Parse fills an error string, while Read
 * records its refusal in a JsonErrors object, from which TakeProblem hands it out. A refused read
 * must leave the target unchanged.
 */
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace eng {
namespace {

// Nested(2, "[", "]", "1") gives [[1]]. An empty inner text leaves the innermost array empty.
std::string Nested(int depth, const char* open, const char* close, const char* inner) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(JsonRead, ParseRefusesBadTextAndDeepNestingWithWhereItWentWrong) {
  std::string error;
  EXPECT_TRUE(Json::Parse(R"({"a": [1, 2]})", &error));
  EXPECT_FALSE(Json::Parse("{\"a\": [1, 2}", &error));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Column 12 is the brace that arrives where the array should go on or close.
  EXPECT_EQ(error.rfind("not valid JSON: parse error at line 1, column 12", 0), 0u) << error;
  EXPECT_FALSE(Json::Parse("", &error));

  EXPECT_TRUE(Json::Parse(Nested(kMaxJsonDepth, "[", "]", "1"), &error)) << "the limit itself is allowed";
  EXPECT_FALSE(Json::Parse(Nested(kMaxJsonDepth + 1, "[", "]", "1"), &error));
  // Only the text from the first colon on is compared, because the path before it is over a
  // hundred levels long.
  EXPECT_EQ(error.substr(error.find(':')), ": nested deeper than 128 levels");
  // 20,000 levels of children and a value 60,000 deep: refused, not a stack overflow.
  std::string children = Nested(20000, R"({"children": [)", "]}", "{}");
  EXPECT_FALSE(Json::Parse(children, &error));
  EXPECT_EQ(error.rfind("/children/0/children/0/", 0), 0u) << error.substr(0, 80);
  std::string value = R"({"components": [{"type": "Probe", "hp": )" + Nested(60000, "[", "]", "") + "}]}";
  EXPECT_FALSE(Json::Parse(value, &error));
  EXPECT_EQ(error.rfind("/components/0/hp/0/0/", 0), 0u) << error.substr(0, 80);
}

TEST(JsonRead, NumbersReadOnlyWhenTheyFitTheField) {
  struct Case {
    const char* json;
    bool asInt, asUInt, asFloat;
  };
  // Several rows sit on type limits: 2147483647 is the largest int, 2147483648 still fits the
  // unsigned field, 4294967296 is one past the largest uint32_t, and 1e300 exceeds even float. A
  // whole number written as 7.0 still counts as an integer.
  const Case cases[] = {
      {"7", true, true, true},
      {"7.0", true, true, true},
      {"-3", true, false, true},
      {"2.5", false, false, true},
      {"2147483647", true, true, true},
      {"2147483648", false, true, true},
      {"4294967296", false, false, true},
      {"-2147483648", true, false, true},
      {"-2147483649", false, false, true},
      {"1e300", false, false, false},
      {"-1e300", false, false, false},
      {"18446744073709551615", false, false, true},
      {"\"7\"", false, false, false},
      {"true", false, false, false},
      {"null", false, false, false},
  };
  for (const Case& c : cases) {
    auto j = nlohmann::json::parse(c.json);
    JsonErrors errors("f");
    int i = 42;
    std::uint32_t u = 42;
    float f = 42;
    EXPECT_EQ(Json::Read(j, i, errors), c.asInt) << c.json;
    EXPECT_EQ(Json::Read(j, u, errors), c.asUInt) << c.json;
    EXPECT_EQ(Json::Read(j, f, errors), c.asFloat) << c.json;
    if (!c.asInt) EXPECT_EQ(i, 42) << "a refused value leaves the field alone: " << c.json;
  }
  JsonErrors errors("f");
  int i = 0;
  Json::Read(nlohmann::json::parse("1e300"), i, errors);
  EXPECT_EQ(errors.TakeProblem(""), "expected a number in range, not 1e+300");
  // Text cannot hold infinity (1e400 does not parse), but a tree built in memory can.
  EXPECT_FALSE(Json::Parse("1e400", nullptr));
  float f = 0;
  EXPECT_FALSE(Json::Read(nlohmann::json(std::numeric_limits<double>::infinity()), f, errors));
  EXPECT_EQ(errors.TakeProblem(""), "expected a number in range, not a number too large to hold");
  Json::Read(nlohmann::json::parse("\"x\""), i, errors);
  EXPECT_EQ(errors.TakeProblem(""), "expected an integer");
  EXPECT_EQ(errors.TakeProblem("nothing"), "nothing") << "a problem is taken once";
}

TEST(JsonRead, ErrorsNameFileAndPathAndAreLoggedOnce) {
  LogCapture log;
  JsonErrors errors("Prefabs/Maps/desert01.json");
  errors.set_at("/children/0/components/1 (SpawnPoint)");
  errors.Error("actType", "expected an integer");
  // The exact repeat is dropped, so three reports count as two.
  errors.Error("actType", "expected an integer");
  // ErrorAt takes a full path and ignores the one from set_at; an empty path is shown as /.
  errors.ErrorAt("", "expected an object");
  EXPECT_EQ(errors.errorCount(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Prefabs/Maps/desert01.json: /children/0/components/1 (SpawnPoint)/actType: expected an integer"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Maps/desert01.json: /: expected an object"));
  EXPECT_EQ(log.CountAt(LogLevel::Error), 2);
}

}  // namespace
}  // namespace eng
