/*
 * Enters EarnMgr in the type registry and gives the summary a "profile" section. The section is a
 * callback, so it reads the PlayerData singleton when it runs, not when it is registered.
 */
#include "game/profile/ProfileComponents.h"

#include "engine/core/Summary.h"
#include "engine/core/TypeRegistry.h"
#include "game/profile/EarnMgr.h"
#include "game/profile/PlayerData.h"

namespace qb {

void RegisterProfileComponents() {
  eng::TypeRegistry::Get().Register<EarnMgr>("EarnMgr");
}

void RegisterProfileSummary() {
  eng::Summary::Add("profile", [] {
    // The const reference rules out GetPropCount, which is not const; PeekPropCount reads a count
    // without creating its entry.
    const PlayerData& player = PlayerData::Instance();
    nlohmann::json weapons = nlohmann::json::array();
    for (const auto& [id, levels] : player.my_GameData.WeaponDatas) weapons.push_back(id);
    return nlohmann::json{{"NowLevel", player.my_GameData.NowLevel},
                          {"gold", player.PeekPropCount(PropType::Gold)},
                          {"diamond", player.PeekPropCount(PropType::Diamond)},
                          {"weapons", weapons},
                          {"NowSkinId", player.my_GameData.NowSkinId},
                          {"NowWeaponId", player.my_GameData.NowWeaponId}};
  });
}

}  // namespace qb
