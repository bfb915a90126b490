#pragma once

#include "game/core/events/Delegate.h"

namespace qb {

class NotificationArgs;

// A handler on the event bus. It receives the posted record, or null when
// the name was posted without arguments; unregistering matches on receiver
// and operation.
using NotificationDelegate = Delegate<NotificationArgs*>;

}  // namespace qb
