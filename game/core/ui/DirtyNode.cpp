/*
 * Runs OnReset and then clears the dirty mark, so an immediate refresh also cancels a pending one.
 */
#include "game/core/ui/DirtyNode.h"

namespace qb {

void DirtyNode::Reset(bool isRightNow) {
  m_IsDirty = true;
  if (!isRightNow) return;
  OnReset();
  m_IsDirty = false;
}

void DirtyNode::Update() {
  if (!m_IsDirty) return;
  OnReset();
  m_IsDirty = false;
}

}  // namespace qb
