/*
 * Checks that fields added through a Summary::Owned vanish from Build() when that object dies,
 * while a name since added again through Summary::Add keeps its newer function. The summary is
 * static, so the test clears it on entry and again at the end.
 */
#include "engine/core/Summary.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng {
namespace {

TEST(Summary, OwnedFieldsLeaveWithTheirOwnerUnlessReplaced) {
  Summary::Clear();
  Summary::Add("process", [] { return 1; });
  auto owner = std::make_unique<Summary::Owned>();
  {
    int frames = 7;
    Summary::Owned shortLived;
    shortLived.Add("frames", [&frames] { return frames; });
    EXPECT_EQ(Summary::Build()["frames"], 7);
  }
  // Its function read a local that is gone; the field went with it.
  EXPECT_FALSE(Summary::Build().contains("frames"));

  owner->Add("scene", [] { return "Boot"; });
  owner->Add("taken", [] { return "old"; });
  Summary::Add("taken", [] { return "new"; });
  owner.reset();
  nlohmann::json after = Summary::Build();
  EXPECT_FALSE(after.contains("scene"));
  EXPECT_EQ(after["taken"], "new");
  EXPECT_EQ(after["process"], 1);
  Summary::Clear();
}

}  // namespace
}  // namespace eng
