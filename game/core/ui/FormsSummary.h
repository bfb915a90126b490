#pragma once

#include <nlohmann/json.hpp>

namespace qb {

// The open screens of both layers, bottom to top:
// {"main": ["HomeView", "ShopView"], "tips": []}.
nlohmann::json FormsSummary();

}  // namespace qb
