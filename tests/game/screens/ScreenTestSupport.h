/*
 * Sets up the stage that screen tests open forms on, with three forms registered in advance; a
 * test registers whatever else it needs.
 */
#pragma once

#include "GameFixture.h"
#include "tests/game/core/ui/FormTestSupport.h"

#include "game/core/events/Forms.h"

#include <string>

namespace qb::test {

// The shipped screens on the shipped content, registered as start-up does.
class ScreenFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The layers used below belong to the stage, so it is built first.
    stage.Build(std::string(QB_SOURCE_DIR) + "/assets");
    auto path = [](const char* name) { return std::string("GUI_US/") + name; };
    stage.main->RegisterForm(Forms::LoadingView, path(Forms::LoadingView));
    stage.tips->RegisterForm(Forms::IAPLoadingView, path(Forms::IAPLoadingView));
    stage.tips->RegisterForm(Forms::TipsView, path(Forms::TipsView));
  }

  FormStage stage;
};

}  // namespace qb::test
