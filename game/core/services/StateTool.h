#pragma once

namespace qb {

// Bit-flag helpers for state words such as the soldier's PlayerState.
// Adding flags that are all set, or removing flags not all set, changes
// nothing.
class StateTool {
 public:
  // Every bit of value is set in curState.
  static bool CompareState(int curState, int value);
  static void AddState(int& curState, int value);
  // Clears exactly value's bits, and only when every one of them is set.
  static void RemoveState(int& curState, int value);
  static void RemoveAllState(int& curState);
};

}  // namespace qb
