#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng {
namespace {

// What a new component looks like: a base with a setting, a derived type
// with settings of its own (one a reference into its template), and running
// state that no template sets: a counter, a cache it cannot even copy.
class Lookout : public Component {
 public:
  float alertness = 0.0f;
};

class Sentry : public Lookout {
 public:
  std::string callSign;
  Ref<GameObject> post;
  int shotsFired = 0;
  std::unique_ptr<int> lastTarget;

  void Awake() override { ++shotsFired; }
};

// The one declaration: nothing else is written for loading or copying.
void DeclareSentry() {
  TypeRegistry::Get().Register<Lookout>("Lookout").Field("alertness", &Lookout::alertness);
  TypeRegistry::Get()
      .Register<Sentry>("Sentry")
      .Base<Lookout>()
      .Field("callSign", &Sentry::callSign)
      .Field("post", &Sentry::post);
}

TEST(ComponentDeclaration, ANewFieldLoadsFromATemplateAndIsCopiedWhileRunningStateIsNot) {
  Engine engine;
  DeclareSentry();
  DeclareSentry();  // set-up that runs twice declares the same fields, not twice as many
  EXPECT_EQ(TypeRegistry::Get().Of<Sentry>().fields.size(), 2u);

  LogCapture log;
  GameObject* tower = Templates::Build(nlohmann::json::parse(R"({
    "name": "Tower",
    "components": [{"type": "Sentry", "callSign": "north", "alertness": 0.5, "post": {"ref": "Roof"}}],
    "children": [{"name": "Roof"}]
  })"),
                                       "Tower.json");
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  auto* original = tower->GetComponent<Sentry>();
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->callSign, "north");
  EXPECT_FLOAT_EQ(original->alertness, 0.5f) << "the base's field, declared once with the base";
  EXPECT_EQ(original->post.get(), tower->transform()->Find("Roof")->gameObject());

  original->shotsFired = 7;
  original->lastTarget = std::make_unique<int>(3);
  GameObject* copy = Instantiate(tower);
  ASSERT_NE(copy, nullptr);
  auto* sentry = copy->GetComponent<Sentry>();
  ASSERT_NE(sentry, nullptr);
  EXPECT_EQ(sentry->callSign, "north");
  EXPECT_FLOAT_EQ(sentry->alertness, 0.5f);
  EXPECT_EQ(sentry->post.get(), copy->transform()->Find("Roof")->gameObject()) << "the copy points at its own roof";
  EXPECT_EQ(sentry->shotsFired, 1) << "only its own Awake counted";
  EXPECT_EQ(sentry->lastTarget, nullptr);

  // A live object copied after its settings changed in play carries the
  // new settings, still without the running state.
  sentry->callSign = "south";
  GameObject* second = Instantiate(copy);
  auto* again = second->GetComponent<Sentry>();
  EXPECT_EQ(again->callSign, "south");
  EXPECT_EQ(again->shotsFired, 1);
}

}  // namespace
}  // namespace eng
