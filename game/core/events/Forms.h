/*
 * Compile-time strings for the game's screens, plus an array that lets code walk them all without
 * repeating the names. Each constant's text matches its identifier, and the array refers to the
 * constants, so changing a string changes its array entry too. Nothing here runs or holds changing
 * state.
 */
#pragma once

#include <array>

namespace qb {

// Screen names: the registration key of each screen and the name its scene
// object carries while open.
struct Forms {
  static constexpr const char* LoadingView = "LoadingView";
  static constexpr const char* HomeView = "HomeView";
  static constexpr const char* GameView = "GameView";
  static constexpr const char* WinView = "WinView";
  static constexpr const char* FailView = "FailView";
  static constexpr const char* TaskView = "TaskView";
  static constexpr const char* BaseView = "BaseView";
  static constexpr const char* ShopView = "ShopView";
  static constexpr const char* SignView = "SignView";
  static constexpr const char* LotteryView = "LotteryView";
  static constexpr const char* WarehouseView = "WarehouseView";
  static constexpr const char* SettingView = "SettingView";
  static constexpr const char* WeaponUnlockView = "WeaponUnlockView";
  static constexpr const char* GiftView = "GiftView";
  static constexpr const char* IAPLoadingView = "IAPLoadingView";
  static constexpr const char* TipsView = "TipsView";
  static constexpr const char* GetCoinView = "GetCoinView";
  static constexpr const char* GunPushView = "GunPushView";
  static constexpr const char* EndShopView = "EndShopView";
  static constexpr const char* ReviveView = "ReviveView";

  // The size is written by hand and must follow the list: a 21st entry with 20 left here fails to
  // compile, while 21 with 20 entries compiles and leaves a null pointer last. A constant added
  // above but not here is silently skipped.
  static constexpr std::array<const char*, 20> All = {
      LoadingView, HomeView, GameView, WinView, FailView, TaskView, BaseView, ShopView, SignView, LotteryView,
      WarehouseView, SettingView, WeaponUnlockView, GiftView, IAPLoadingView, TipsView, GetCoinView,
      GunPushView, EndShopView, ReviveView};
};

}  // namespace qb
