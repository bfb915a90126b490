#pragma once

#include "engine/core/Component.h"

namespace qb {

// Marks an image whose sprite differs per language. It has no behaviour of
// its own; tools and screens look for it.
class LocalizationImage : public eng::Component {};

// Marks a text whose content differs per language; no behaviour either.
class LocalizationText : public eng::Component {};

}  // namespace qb
