/*
 * Gives each object an id and its own lifeline, and clears the lifeline on destruction so that
 * handles sharing it read null.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
std::uint64_t NextInstanceId() {
  static std::uint64_t next = 0;
  // Ids start at 1; 0 is not handed out.
  return ++next;
}
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {
  lifeline_->object = this;
}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() { lifeline_->object = nullptr; }

}  // namespace eng
