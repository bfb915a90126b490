#pragma once

#include <cstdint>
#include <string>

namespace qb {

// What a prop count in the profile counts. Currencies and the score use
// sub-id 0; weapons and skins use their table position as the sub-id.
enum class PropType : int32_t { Score = 0, Gold = 1, Diamond = 2, Weapon = 3, Skin = 4 };

// "Gold", or the number for a value outside the enum (tables and saves may
// name one).
std::string PropTypeText(PropType type);

}  // namespace qb
