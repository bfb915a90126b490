#pragma once

#include "tests/game/core/ui/FormTestSupport.h"

#include "game/core/events/Forms.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/ui/FormComponents.h"
#include "game/screens/ScreenComponents.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace qb::test {

// The shipped screens on the shipped content, registered as start-up does.
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguage(Language::US);
    RegisterFormComponents();
    RegisterScreenComponents();
    stage.Build(std::string(QB_SOURCE_DIR) + "/assets");
    auto path = [](const char* name) { return std::string("GUI_US/") + name; };
    stage.main->RegisterForm(Forms::LoadingView, path(Forms::LoadingView));
    stage.tips->RegisterForm(Forms::IAPLoadingView, path(Forms::IAPLoadingView));
    stage.tips->RegisterForm(Forms::TipsView, path(Forms::TipsView));
  }
  void TearDown() override { SetLanguage(Language::US); }

  static void SetLanguage(Language language) {
    LocalizationMgr::Instance().language = language;
    LocalizationMgr::Instance().SetUp();
  }

  eng::Engine engine;
  FormStage stage;
};

}  // namespace qb::test
