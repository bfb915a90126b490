#pragma once

namespace qb {

// Registers every screen component type under its class name, with the
// fields their templates set, after the screen stack's own types.
void RegisterScreenComponents();
void RegisterHomeScreens();
void RegisterOfferScreens();
void RegisterLevelEndScreens();
void RegisterTaskScreens();
void RegisterArmouryScreens();
void RegisterShopScreens();
void RegisterEndShopScreens();
void RegisterBaseScreens();
void RegisterGiftScreens();
void RegisterSignScreens();
void RegisterLotteryScreens();

}  // namespace qb
