/*
 * Holds a flag true between pointer down and pointer up.
 */
#include "game/input/LongPress.h"

namespace qb {

void LongPress::OnPointerDown(eng::PointerEventData&) { longPress = true; }

void LongPress::OnPointerUp(eng::PointerEventData&) { longPress = false; }

}  // namespace qb
