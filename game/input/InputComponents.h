#pragma once

namespace qb {

// Registers the input kit's components (JoyStick2, Control, LongPress) under
// their template names, with their fields and Control's on-screen button
// methods. Safe to call again.
void RegisterInputComponents();

}  // namespace qb
