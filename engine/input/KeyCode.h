#pragma once

#include <string_view>

namespace eng {

// Keyboard keys by their meaning on a US layout, named as the game's code
// names them (`KeyCode::W`, `KeyCode::UpArrow`, `KeyCode::Alpha1`).
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M,
  N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Escape, Return, Backspace, Tab,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "A", "Alpha1", "UpArrow"...; "None" for anything out of range.
std::string_view KeyCodeName(KeyCode key);
// The key with that name, or KeyCode::None (script files and the command line).
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace eng
