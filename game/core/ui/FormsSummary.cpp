/*
 * Turns the form names of the main and tips layers into one JSON object; a layer with no instance
 * gives an empty array.
 */
#include "game/core/ui/FormsSummary.h"

#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"

namespace qb {

nlohmann::json FormsSummary() {
  auto names = [](const FormLayer* layer) {
    nlohmann::json list = nlohmann::json::array();
    if (layer)
      for (const std::string& name : layer->FormNames()) list.push_back(name);
    return list;
  };
  return {{"main", names(MainFormLayer::Instance())}, {"tips", names(TipsFormLayer::Instance())}};
}

}  // namespace qb
