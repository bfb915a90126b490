/*
 * Keeps a process-wide list of named functions and calls them in the order added to make one JSON
 * object. Fields added by the free function stay until removed or cleared; those added through an
 * Owned also go when it is destroyed.
 */
#include "engine/core/Summary.h"

#include <utility>
#include <vector>

namespace eng::Summary {
namespace {
struct Entry {
  std::string name;
  Field field;
  const Owned* owner = nullptr;  // null for fields that live with the process
};

std::vector<Entry>& Fields() {
  static std::vector<Entry> fields;
  return fields;
}

// A name appears once in the list. Replacing an entry changes its owner too: if A's field is
// replaced by B, A's destructor no longer matches it and B's stays.
void Put(const std::string& name, Field field, const Owned* owner) {
  for (Entry& e : Fields())
    if (e.name == name) {
      e.field = std::move(field);
      e.owner = owner;
      return;
    }
  Fields().push_back({name, std::move(field), owner});
}
}  // namespace

void Add(const std::string& name, Field field) { Put(name, std::move(field), nullptr); }

void Remove(const std::string& name) {
  std::erase_if(Fields(), [&](const Entry& e) { return e.name == name; });
}

void Clear() { Fields().clear(); }

nlohmann::json Build() {
  nlohmann::json out = nlohmann::json::object();
  for (const Entry& e : Fields()) out[e.name] = e.field();
  return out;
}

Owned::~Owned() {
  std::erase_if(Fields(), [this](const Entry& e) { return e.owner == this; });
}

void Owned::Add(const std::string& name, Field field) { Put(name, std::move(field), this); }

}  // namespace eng::Summary
