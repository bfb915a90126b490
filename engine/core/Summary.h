#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace eng {

// The one-line JSON state printed at exit with --summary. Each subsystem adds
// its own fields; a field's function runs when the summary is made.
namespace Summary {
using Field = std::function<nlohmann::json()>;
// Adding a name again replaces its function.
void Add(const std::string& name, Field field);
void Remove(const std::string& name);
void Clear();
nlohmann::json Build();

// Fields whose functions read an object that does not live as long as the
// process (a runner, a test fixture). The object keeps one of these; its
// fields leave the summary with it, unless someone has since replaced them.
class Owned {
 public:
  Owned() = default;
  ~Owned();
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  void Add(const std::string& name, Field field);
};
}  // namespace Summary

}  // namespace eng
