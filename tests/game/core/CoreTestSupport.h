#pragma once

#include "GameFixture.h"

#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qb::test {

// The game fixture on the core services' own test content.
class CoreFixture : public GameFixture {
 protected:
  CoreFixture() : GameFixture(std::filesystem::path(QB_TEST_DIR) / "fixtures") {}

  // Runs frames until the routine ends; false if it is still running after `limit`.
  bool RunUntilDone(const eng::RoutineHandle& routine, int limit = 20) {
    for (int i = 0; i < limit && routine.running(); ++i) engine.RunFrame();
    return !routine.running();
  }
};

}  // namespace qb::test
