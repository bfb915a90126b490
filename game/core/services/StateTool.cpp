/*
 * Treats an int as a set of flags: with state 5, value 4 compares true but 6 does not, so removing
 * 6 leaves 5.
 */
#include "game/core/services/StateTool.h"

namespace qb {

bool StateTool::CompareState(int curState, int value) { return (curState & value) == value; }

void StateTool::AddState(int& curState, int value) {
  if (!CompareState(curState, value)) curState |= value;
}

void StateTool::RemoveState(int& curState, int value) {
  if (CompareState(curState, value)) curState &= ~value;
}

void StateTool::RemoveAllState(int& curState) { curState = 0; }

}  // namespace qb
