#include "TestComponents.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Layers a game would name; the engine knows them by number.
constexpr int kEnemyLayer = 8;

using test::Journal;
using test::Probe;

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    test::RegisterTestComponents();
    LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
    Templates::ClearCache();
  }
  Engine engine;
};

TEST_F(TemplateTest, NestedTemplateWithBadFieldsLogsThemAndLoadsTheRest) {
  LogCapture log;
  GameObject* soldier = Templates::Load("Prefabs/Soldier");
  ASSERT_NE(soldier, nullptr);
  const std::string file = Content::Resolve("Prefabs/Soldier", {".json"})->string();
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /components/0(Probe)/speed: wrong value \"fast\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /components/0(Probe)/colour: unknown field"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /components/1: unknown component type \"NoSuchComponent\""));
  EXPECT_EQ(log.CountAt(LogLevel::Error), 3);

  EXPECT_EQ(soldier->tag(), "Enemy");
  EXPECT_EQ(soldier->layer(), kEnemyLayer);
  auto* probe = soldier->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->hp, 3) << "fields after a bad one still load";
  EXPECT_EQ(probe->speed, 0.0f);
  Transform* gun = soldier->transform()->Find("Hand/Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->gameObject()->tag(), "Weapon");
  EXPECT_EQ(gun->gameObject()->GetComponent<Probe>()->hp, 9) << "the override replaced the template's value";
  EXPECT_EQ(gun->gameObject()->GetComponent<Probe>()->label, "gun") << "fields not overridden stay";
  Transform* muzzle = soldier->transform()->Find("Hand/Gun/Muzzle");
  ASSERT_NE(muzzle, nullptr);
  EXPECT_FALSE(muzzle->gameObject()->activeSelf());
  EXPECT_EQ(probe->target.get(), muzzle->gameObject()) << "a reference into a nested template";
  EXPECT_TRUE(Journal().empty()) << "templates run no hooks";
}

TEST_F(TemplateTest, InstantiateCopiesAndRemapsReferencesIntoTheCopy) {
  GameObject* soldier = Templates::Load("Prefabs/Soldier");
  ASSERT_NE(soldier, nullptr);
  GameObject* a = Instantiate(soldier);
  GameObject* b = Instantiate(soldier);
  EXPECT_EQ(a->name(), "Soldier(Clone)");
  auto* pa = a->GetComponent<Probe>();
  auto* pb = b->GetComponent<Probe>();
  EXPECT_EQ(pa->target.get(), a->transform()->Find("Hand/Gun/Muzzle")->gameObject());
  EXPECT_EQ(pb->target.get(), b->transform()->Find("Hand/Gun/Muzzle")->gameObject());
  auto* head = a->transform()->Find("Head")->gameObject()->GetComponent<Probe>();
  EXPECT_EQ(head->partner.get(), pa) << "a component reference to the root's own component";
  EXPECT_EQ(a->transform()->position(), glm::vec3(1, 2, 3));
  // Hooks ran for the active objects only: soldier, gun, head, not the inactive muzzle.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "soldier.Awake"), 2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "muzzle.Awake"), 0);
}

TEST_F(TemplateTest, InstantiateOfALiveInactiveObjectCopiesItsCurrentFieldValues) {
  GameObject* live = GameObject::Create("bullet");
  auto* p = live->AddComponent<Probe>();
  p->hp = 42;
  p->label = "bullet";
  live->SetActive(false);
  Journal().clear();
  GameObject* copy = Instantiate(live);
  EXPECT_EQ(copy->GetComponent<Probe>()->hp, 42);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Journal().empty());
}

TEST_F(TemplateTest, MissingTemplateIsNullAndLogged) {
  LogCapture log;
  EXPECT_EQ(Templates::Load("Prefabs/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "template not found: \"Prefabs/Nothing\""));
  EXPECT_EQ(Templates::Load("../outside"), nullptr) << "paths stay inside the content root";
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(TemplateTest, TheDocumentedExampleLoadsAsDescribed) {
  LogCapture log;
  GameObject* turret = Templates::Load("Prefabs/Example/Turret");
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
  GameObject* copy = Instantiate(turret);
  EXPECT_EQ(copy->layer(), kEnemyLayer);
  EXPECT_EQ(copy->GetComponent<test::Probe>()->target.get(), copy->transform()->Find("Barrel/Muzzle")->gameObject());
  Transform* shield = copy->transform()->Find("Shield");
  ASSERT_NE(shield, nullptr);
  EXPECT_FALSE(shield->Find("Plate")->gameObject()->activeInHierarchy());
  EXPECT_TRUE(shield->Find("Rim")->gameObject()->activeInHierarchy());
  EXPECT_NEAR(copy->transform()->Find("Barrel/Muzzle")->position().z, 12 - 0.8f, 1e-4);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A component whose own field is called "type" names its component type with "component".
class Kind : public Component {
 public:
  int type = 0;
};

TEST_F(TemplateTest, AFieldCalledTypeIsSetWhenTheEntryNamesItsComponent) {
  TypeRegistry::Get().Register<Kind>("Kind").Field("type", &Kind::type);
  LogCapture log;
  GameObject* go = Templates::Build(nlohmann::json::parse(R"({"name": "k", "components": [{"component": "Kind", "type": 2}]})"),
                                    "inline");
  ASSERT_NE(go, nullptr);
  ASSERT_NE(go->GetComponent<Kind>(), nullptr);
  EXPECT_EQ(go->GetComponent<Kind>()->type, 2);
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(TemplateTest, InstantiateAtAWorldPoseUnderAParentLandsThere) {
  GameObject* gun = Templates::Load("Prefabs/Gun");
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->set_position({1, 0, 0});
  holder->transform()->set_eulerAngles({0, 90, 0});
  GameObject* copy = Instantiate(gun, glm::vec3(5, 0, 0), Transform::Euler({0, 90, 0}), holder->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_NEAR(glm::distance(copy->transform()->position(), glm::vec3(5, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(copy->transform()->localEulerAngles()), 0.0f, 1e-3f);
  EXPECT_EQ(Instantiate(nullptr), nullptr);
}

}  // namespace
}  // namespace eng
