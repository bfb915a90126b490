#pragma once

#include "game/core/events/Boxed.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qb {

class NotificationMgr;

// A notification posted with arguments: its name and its parameters in the
// order the notification table gives. Records come from the bus's cache
// (NotificationMgr::GetArgsCache) and go back to it after the post; a
// handler must not keep one after it returns.
class NotificationArgs {
 public:
  std::string NotificationName;
  std::vector<Boxed> Params;

  std::size_t ParamCount() const { return Params.size(); }
  // Parameter i as T; T's default when there are fewer parameters or the
  // parameter has another type (a dog's bite posts EnemyDead with none).
  template <class T>
  T Param(std::size_t i) const {
    return i < Params.size() ? Params[i].As<T>() : T{};
  }
  template <class T>
  NotificationArgs& Add(T&& value) {
    Params.emplace_back(std::forward<T>(value));
    return *this;
  }

 private:
  friend class NotificationMgr;
  const NotificationMgr* owner_ = nullptr;
  bool cached_ = false;
};

}  // namespace qb
