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
}  // namespace Summary

}  // namespace eng
