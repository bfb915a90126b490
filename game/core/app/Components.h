#pragma once

namespace qb {

// Registers every component type the engine and the game define, so scenes
// and templates can name them.
void RegisterAllComponents();
// The start-up components: AppStart, AppGame, GameMgr.
void RegisterAppComponents();

}  // namespace qb
