/*
 * Gives each host parameter name one spelling as a compile-time string constant, with no state or
 * methods, so the same text can serve as a ParamDic key and in the key list that
 * VelkPlugin::FormatParams takes.
 */
#pragma once

namespace qb {

// The names of the fields a host may expect in a parameter set.
struct VelkPluginParamKey {
  static constexpr const char* PRODUCT_ID = "productId";
  static constexpr const char* PRICE = "price";
  static constexpr const char* BUY_COUNT = "buyCount";
  static constexpr const char* CURRENCY = "currency";
  // The text is what gets matched, not the constant's name, and the two can differ: GAME_ORDER
  // stands for "gameOrderId", CALL_GO_NAME for "callBackGameObjectName".
  static constexpr const char* GAME_ORDER = "gameOrderId";
  static constexpr const char* ITEM_NAME = "itemName";
  static constexpr const char* ITEM_DES = "itemDes";
  static constexpr const char* ACCOUNT_ID = "accountId";
  static constexpr const char* ROLE_LEVEL = "roleLevel";
  static constexpr const char* ROLE_ID = "roleId";
  static constexpr const char* ROLE_NAME = "roleName";
  static constexpr const char* VIP_LEVEL = "vipLevel";
  static constexpr const char* GANG_ID = "gangId";
  static constexpr const char* GANG_NAME = "gangName";
  static constexpr const char* GS_ID = "gsId";
  static constexpr const char* GS_NAME = "gsName";
  static constexpr const char* POWER = "power";
  static constexpr const char* TUTORIAL_ID = "tutorialId";
  static constexpr const char* IAP_KEY = "iapKey";
  static constexpr const char* CALL_GO_NAME = "callBackGameObjectName";
  static constexpr const char* REWARD_AD_TYPE = "rewardAdType";
};

}  // namespace qb
