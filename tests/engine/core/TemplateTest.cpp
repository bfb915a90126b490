/*
 * Exercises loading JSON into template objects, caching and unloading them, and copying them into
 * live objects with Instantiate. TemplateTest reads fixtures under QB_TEST_DIR, while BadContent
 * writes its own files below a temporary root; both set the content root and clear the template
 * cache before each case, because that state outlives a test. A LogCapture opened before a load
 * gathers its errors, which are then compared by count, file and JSON path. Probe components carry
 * the field values to compare, and the shared Journal tells whether hooks ran.
 */
#include "TestComponents.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace eng {
namespace {

// Layers a game would name; the engine knows them by number.
constexpr int kEnemyLayer = 8;

using test::Journal;
using test::Probe;

// SetUp resets what is reached through static calls, so no test sees another's journal entries or
// cached templates. The engine member is built before SetUp runs, and each test gets a fresh one.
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
  // The capture has to exist before the load, as the errors are logged while the file is being
  // read.
  LogCapture log;
  GameObject* soldier = Templates::Load("Prefabs/Soldier");
  ASSERT_NE(soldier, nullptr);
  const std::string file = "Prefabs/Soldier.json";
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /components/0 (Probe)/speed: expected a number"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /components/0 (Probe)/colour: unknown field"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /components/1: unknown component type \"NoSuchComponent\""));
  // The count rules out follow-on errors: the three faults above are reported once each and
  // nothing else in the file or its nested template adds to them.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 3);

  EXPECT_EQ(soldier->tag(), "Enemy");
  EXPECT_EQ(soldier->layer(), kEnemyLayer);
  auto* probe = soldier->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->hp, 3) << "fields after a bad one still load";
  // The rejected speed leaves the member at its initial 0.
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

TEST_F(TemplateTest, AnUnloadedTemplateGoesButItsCopiesStayAndTheNextLoadReadsTheFileAgain) {
  GameObject* gun = Templates::Load("Prefabs/Gun");
  ASSERT_NE(gun, nullptr);
  // After Unload the raw gun pointer must not be followed, so the template and its child are
  // watched through Refs, which turn false when their object goes.
  Ref<GameObject> unloaded(gun);
  Ref<GameObject> muzzle(gun->transform()->Find("Muzzle")->gameObject());
  GameObject* copy = Instantiate(gun);
  Templates::Unload(gun);
  EXPECT_FALSE(unloaded);
  EXPECT_FALSE(muzzle);
  ASSERT_TRUE(copy->alive());
  // The copy has a Muzzle of its own, which is why it survives the template's child.
  EXPECT_NE(copy->transform()->Find("Muzzle"), nullptr);
  GameObject* again = Templates::Load("Prefabs/Gun");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isTemplate());
  // A repeated load returns the same pointer, so the file was read anew once after the unload and
  // then came from the cache.
  EXPECT_EQ(Templates::Load("Prefabs/Gun"), again);

  // A live object is no template: unloading it leaves it be.
  Templates::Unload(copy);
  EXPECT_TRUE(copy->alive());
}

// A template counts as used in a round when it is loaded, found in the cache
// (a nested one too) or marked; only those of the folder asked about and
// unused since the round go.
TEST_F(TemplateTest, TemplatesOfAFolderUnusedSinceARoundAreUnloaded) {
  // Rounds are numbers that grow. All four templates are loaded in the first round; in the second,
  // Shield is found in the cache and Soldier is marked, which leaves Turret and Gun last used
  // before second.
  const std::uint64_t first = Templates::BeginRound();
  Ref<GameObject> shield(Templates::Load("Prefabs/Example/Shield"));
  Ref<GameObject> turret(Templates::Load("Prefabs/Example/Turret"));
  Ref<GameObject> gun(Templates::Load("Prefabs/Gun"));
  Ref<GameObject> soldier(Templates::Load("Prefabs/Soldier"));
  ASSERT_TRUE(shield && turret && gun && soldier);
  const std::uint64_t second = Templates::BeginRound();
  EXPECT_GT(second, first);
  EXPECT_EQ(Templates::Load("Prefabs/Example/Shield"), shield.get());
  Templates::MarkUsed(soldier.get());

  // The result is the number of templates unloaded. Turret is the one that is both under this
  // folder and unused in the second round: Shield shares the folder but was used, and Gun is stale
  // but lies elsewhere.
  EXPECT_EQ(Templates::UnloadUsedBefore(second, "Prefabs/Example/"), 1);
  EXPECT_FALSE(turret);
  EXPECT_TRUE(shield);
  EXPECT_TRUE(gun) << "not under the folder asked about";
  // The wider folder now takes in Gun as well. Soldier and Shield stay, having been used in the
  // second round.
  EXPECT_EQ(Templates::UnloadUsedBefore(second, "Prefabs/"), 1);
  EXPECT_FALSE(gun);
  EXPECT_TRUE(soldier && shield);
  // Nothing stale is left, so asking again finds 0.
  EXPECT_EQ(Templates::UnloadUsedBefore(second, "Prefabs/"), 0);
}

TEST_F(TemplateTest, InstantiateCopiesAndRemapsReferencesIntoTheCopy) {
  GameObject* soldier = Templates::Load("Prefabs/Soldier");
  ASSERT_NE(soldier, nullptr);
  // Two copies are made so that a reference still pointing at the template, or at the other copy,
  // would show up in the checks below.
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
  // Creating and deactivating the original can write to the journal too, so it is cleared here and
  // the last check speaks for the copy alone.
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
  // Rim is active under the same Shield, which shows that Plate is switched off by itself and not
  // through its parent.
  EXPECT_FALSE(shield->Find("Plate")->gameObject()->activeInHierarchy());
  EXPECT_TRUE(shield->Find("Rim")->gameObject()->activeInHierarchy());
  // World z is worked out through the parents' transforms, so 11.2 is compared with a tolerance.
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
  // Kind is not among the components RegisterTestComponents knows, so it has to be registered
  // before the JSON that names it is built.
  TypeRegistry::Get().Register<Kind>("Kind").Field("type", &Kind::type);
  LogCapture log;
  // Build takes JSON already parsed, together with a name that stands in for the file in messages.
  // Here "component" picks the class, which leaves "type" free to be read as an ordinary field
  // holding 2.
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
  // The pose passed in is a world pose, not one relative to the parent. The holder stands at (1,
  // 0, 0) turned 90 degrees about y; the copy must still end up at (5, 0, 0), and as its world
  // rotation equals the holder's, its local angles come out as zero.
  GameObject* copy = Instantiate(gun, glm::vec3(5, 0, 0), Transform::Euler({0, 90, 0}), holder->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_NEAR(glm::distance(copy->transform()->position(), glm::vec3(5, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(copy->transform()->localEulerAngles()), 0.0f, 1e-3f);
  // A null original gives null back.
  EXPECT_EQ(Instantiate(nullptr), nullptr);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Content that stopped the program once: each case must load what it can and
// log its one problem at the file and JSON path of the field.
class BadContent : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterTestComponents();
    // The process id keeps test programs running side by side out of each other's directory.
    // Whatever an earlier run left there is removed first.
    root_ = ::testing::TempDir() + "/qb-bad-content-" + std::to_string(::getpid());
    std::filesystem::remove_all(root_);
    Content::SetRoot(root_);
    // A template cached under the same path by an earlier test would otherwise be returned in
    // place of the file written here.
    Templates::ClearCache();
  }
  void TearDown() override {
    // The root goes back to the fixtures before the directory is deleted, so what runs next is not
    // left pointing at a missing one.
    Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& rel, const std::string& text) {
    // Opening an ofstream creates no directories, so the parent, such as Prefabs, is made first.
    std::filesystem::create_directories(std::filesystem::path(root_ + "/" + rel).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before anything loads it.
    std::ofstream(root_ + "/" + rel) << text;
  }
  Engine engine;
  std::string root_;
};

TEST_F(BadContent, EachFaultIsLoggedOnceAtItsPathAndTheRestLoads) {
  struct Case {
    const char* path;
    std::string json;
    std::string error;
  };
  // Each wrapper opens an object and a list, so 20000 of them around the innermost object nest
  // 40001 levels deep. The brackets balance, which leaves the depth as the sole fault.
  std::string deepChildren;
  for (int i = 0; i < 20000; ++i) deepChildren += R"({"children": [)";
  deepChildren += "{}";
  for (int i = 0; i < 20000; ++i) deepChildren += "]}";
  std::string deepValue = R"({"components": [{"type": "Probe", "hp": )" + std::string(60000, '[') + std::string(60000, ']') + "}]}";
  const Case cases[] = {
      {"Prefabs/Named", R"({"name": 5, "components": [{"type": "Probe", "hp": 3}]})",
       "Prefabs/Named.json: /name: expected a string"},
      {"Prefabs/Add", R"({"components": [{"type": "Probe", "add": "yes", "hp": 3}]})",
       "Prefabs/Add.json: /components/0 (Probe)/add: expected true or false"},
      {"Prefabs/Huge", R"({"components": [{"type": "Probe", "hp": 1e300, "speed": 2}]})",
       "Prefabs/Huge.json: /components/0 (Probe)/hp: expected a number in range, not 1e+300"},
      {"Prefabs/Dangling", R"({"components": [{"type": "Probe", "hp": 3, "target": {"ref": "Nope"}}]})",
       "Prefabs/Dangling.json: /components/0 (Probe)/target/ref: no object at \"Nope\""},
      {"Prefabs/Missing", R"({"components": [{"type": "Probe", "hp": 3}], "children": [{"template": "Prefabs/Nothing"}]})",
       "Prefabs/Missing.json: /children/0/template: no template \"Prefabs/Nothing\""},
      {"Prefabs/Hp", R"({"components": [{"type": "Probe", "hp": 3, "label": ["x"]}]})",
       "Prefabs/Hp.json: /components/0 (Probe)/label: expected a string"},
      {"Prefabs/DeepChildren", deepChildren,
       "Prefabs/DeepChildren.json: " + [] {
         // The error is placed at the first element past the limit. The root object is level 1 and
         // each child adds two, its list and its object, so child 64 stands at level 1 + 2 * 64 =
         // 129.
         std::string p;
         for (int i = 0; i < 64; ++i) p += "/children/0";
         return p;
       }() + ": nested deeper than 128 levels"},
      {"Prefabs/DeepValue", deepValue, "Prefabs/DeepValue.json: /components/0/hp" + [] {
         // The root object, the component list, the component and the outermost list of hp are
         // levels 1 to 4. Each "/0" goes one further, so 125 of them reach level 129.
         std::string p;
         for (int i = 0; i < 125; ++i) p += "/0";
         return p;
       }() + ": nested deeper than 128 levels"},
  };
  for (const Case& c : cases) {
    Write(std::string(c.path) + ".json", c.json);
    // A new capture for each case keeps the count to this one file.
    LogCapture log;
    GameObject* go = Templates::Load(c.path);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1) << c.path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.path << "\n" << (log.Lines().empty() ? "" : log.Lines()[0].text.substr(0, 200));
    if (std::string(c.path).find("Deep") != std::string::npos) {
      EXPECT_EQ(go, nullptr) << "a file nested too deep is refused whole";
      continue;
    }
    ASSERT_NE(go, nullptr) << c.path;
    // The first case has a number for a name and the other cases that get this far have none;
    // either way "Prefabs/Named" gives "Named".
    EXPECT_EQ(go->name(), std::filesystem::path(c.path).filename().string()) << "a bad name falls back to the file's";
    ASSERT_NE(go->GetComponent<Probe>(), nullptr) << c.path;
    // Huge is left out because hp is the very field it gets wrong; it is looked at after the loop.
    if (std::string(c.path) != "Prefabs/Huge") EXPECT_EQ(go->GetComponent<Probe>()->hp, 3) << "the other fields still load: " << c.path;
  }
  // A file that does not parse is said once however many places name it.
  Write("Prefabs/Twice.json", R"({"children": [{"template": "Prefabs/DeepValue"}, {"template": "Prefabs/DeepValue"}]})");
  {
    LogCapture log;
    // DeepValue was already tried in the loop. Clearing the cache makes it be read afresh inside
    // this capture, and the one error then has to serve both children that name it, while their
    // parent still loads.
    Templates::ClearCache();
    ASSERT_NE(Templates::Load("Prefabs/Twice"), nullptr);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
  }
  // The cache was cleared above, so this reads the file again.
  auto* huge = Templates::Load("Prefabs/Huge")->GetComponent<Probe>();
  EXPECT_EQ(huge->speed, 2.0f);
  EXPECT_EQ(huge->hp, 0) << "an out-of-range number keeps the default";
}

TEST_F(BadContent, ScenesThatAreNoObjectAreReportedAndNotLoaded) {
  Write("Scenes/List.json", "[1, 2]");
  Write("Scenes/Objects.json", R"({"objects": {"name": "x"}})");
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("List"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/List.json: /: expected a scene object {\"objects\": [...]}"));
  EXPECT_TRUE(SceneManager::LoadScene("Objects")) << "a scene with a bad object list loads empty";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Objects.json: /objects: expected a list"));
  Write("Scenes/Keys.json", R"({"name": 3, "objcts": []})");
  EXPECT_TRUE(SceneManager::LoadScene("Keys"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Keys.json: /objcts: unknown key"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Keys.json: /name: expected a string"));
  // The one capture spans all three scenes: one error for List, one for Objects and two for Keys.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 4);
}

TEST_F(BadContent, TextThatDoesNotParseIsLoggedOnceAndBuildsNothing) {
  LogCapture log;
  EXPECT_EQ(Templates::BuildText(R"({"name": "x",)", "text.json"), nullptr);
  ASSERT_EQ(log.CountAt(LogLevel::Error), 1);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that leaves the rest of the parser's wording open.
  EXPECT_EQ(log.Lines()[0].text.rfind("text.json: not valid JSON: parse error at line 1", 0), 0u) << log.Lines()[0].text;
  // The same name is used again, which shows that a text that failed to parse is not held against
  // it.
  GameObject* go = Templates::BuildText(R"({"name": "x", "components": [{"type": "Probe", "hp": 4}]})", "text.json");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<Probe>()->hp, 4);
}

TEST_F(BadContent, ATreeBuiltInMemoryIsHeldToTheSameDepth) {
  // Templates::Build takes JSON that never went through the file parser.
  nlohmann::json root = nlohmann::json::object();
  // Points at the innermost object so far, so the tree grows downwards without recursion.
  nlohmann::json* at = &root;
  for (int i = 0; i < 20000; ++i) {
    (*at)["children"] = nlohmann::json::array({nlohmann::json::object()});
    // Step into the child just added, so that the next pass nests one deeper.
    at = &(*at)["children"][0];
  }
  LogCapture log;
  GameObject* go = Templates::Build(root, "inline");
  // A file nested too deep is refused whole, whereas a tree handed over in memory is cut off at
  // the limit and what lies above it is kept.
  ASSERT_NE(go, nullptr) << "the objects up to the limit are built";
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
  ASSERT_FALSE(log.Lines().empty());
  const std::string& line = log.Lines()[0].text;
  // The path before the message is long, so only the text from the last colon on is compared. The
  // limit here counts objects, 64 of them, where the one for files counts lists as well and stands
  // at 128.
  EXPECT_EQ(line.substr(line.rfind(':')), ": objects nested deeper than 64 levels");
}

}  // namespace
}  // namespace eng
