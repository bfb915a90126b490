#pragma once

namespace qb {

// Registers every screen component type under its class name, with the
// fields their templates set, after the screen stack's own types.
void RegisterScreenComponents();
void RegisterLevelEndScreens();
void RegisterHomeScreens();
void RegisterTaskScreens();

}  // namespace qb
