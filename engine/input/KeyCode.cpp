/*
 * Converts between key codes and their names through one table indexed by the code's number.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace eng {
namespace {

// Must follow the enum's order exactly. A name left out shifts those after it and leaves an empty
// one at the end, and this still compiles.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Return", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const int index = static_cast<int>(key);
  if (index < 0 || index >= kKeyCodeCount) return kNames[0];
  return kNames[index];
}

KeyCode KeyCodeFromName(std::string_view name) {
  // Matches exactly, case included; None is skipped because a miss returns it anyway.
  for (int i = 1; i < kKeyCodeCount; ++i) {
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

}  // namespace eng
