/*
 * Checks which folder DefaultDataFolder picks for given values of XDG_DATA_HOME and HOME, setting
 * both for one case at a time and restoring them afterwards.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied because setenv may invalidate the pointer getenv returned. A null
  // value unsets the variable, which is not the same as setting it empty.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset.
  const Case cases[] = {
      {"/data/share", "/home/p", "/data/share/quellbrook"},
      {nullptr, "/home/p", "/home/p/.local/share/quellbrook"},
      {"", "/home/p", "/home/p/.local/share/quellbrook"},
      {"relative/share", "/home/p", "/home/p/.local/share/quellbrook"},
      {nullptr, nullptr, "./quellbrook-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataFolder("quellbrook"), c.expected);
  }
}

}  // namespace
}  // namespace eng
