/*
 * Tests clip playback through the state-driven Animator, the simpler Animation player, the curves
 * beneath them and the JSON loading of clips and controllers. The fixture builds a rifle from JSON
 * whose clips move a child and raise named events, and a test component writes those events to a
 * shared list. Tests set parameters, run the engine for a number of frames or seconds, then check
 * the state, the pose and the recorded calls. The times they run are chosen to fall just before or
 * after a clip's events and end. The last test feeds in bad JSON and checks what is kept and what
 * is logged.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eng {
namespace {

// One list for the whole program, since the component that writes to it is created from JSON and
// is handed no reference to the test. SetUp empties it so that calls from one test do not count in
// the next.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Receives the clip events. One method takes the event's argument and the other takes none, so
// both forms of registered method are covered.
class WeaponSounds : public Component {
 public:
  void OnFire(const std::string& arg) { Calls().push_back("OnFire(" + arg + ")"); }
  void OnReloaded() { Calls().push_back("OnReloaded"); }
};

// What the game's weapon does: read the reload clip's length from the animator.
float ReloadTime(const Animator& animator, const std::string& clipName) {
  // Stays 0 when no clip has the name. The loop does not stop at a match, so the last of several
  // clips with one name would win.
  float time = 0;
  for (const auto& clip : animator.runtimeAnimatorController()->animationClips())
    if (clip->name == clipName) time = clip->length;
  return time;
}

// Names no default state, and the tests expect to start in Idle, the first one listed. ChangeMgz
// goes back to Idle with neither a condition nor an exit time, and the reload test relies on that
// waiting for the clip to run out, since its event sits at the very end, 1.5 s. The AimUp
// transitions are written in two ways, the short "bool" form and a "conditions" list, so both are
// read.
const char* kWeaponController = R"({
  "parameters": [{"name": "LoadSpeed", "type": "float", "default": 1}, {"name": "AimUp", "type": "bool"}],
  "states": [
    {"name": "Idle", "clip": {"name": "idle", "loop": true, "length": 1,
      "curves": [{"path": "Model", "property": "localPosition.y", "keys": [[0, 0], [0.5, 0.1], [1, 0]]}]}},
    {"name": "Fire", "clip": {"name": "fire", "length": 0.25,
      "curves": [{"path": "Model", "property": "localPosition.z", "keys": [[0, 0], [0.1, -0.2], [0.25, 0]]}],
      "events": [{"time": 0.05, "function": "OnFire", "argument": "muzzle"}]}},
    {"name": "ChangeMgz", "clip": {"name": "Rifle_reload", "length": 1.5,
      "events": [{"time": 1.5, "function": "OnReloaded"}]}, "speedParameter": "LoadSpeed"},
    {"name": "Aim", "clip": {"name": "aim", "length": 0.5, "loop": true}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Fire", "trigger": "Fire"},
    {"from": "Fire", "to": "Idle", "exitTime": 1},
    {"from": "Any", "to": "ChangeMgz", "trigger": "ChangeMgz"},
    {"from": "ChangeMgz", "to": "Idle"},
    {"from": "Idle", "to": "Aim", "bool": {"AimUp": true}},
    {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "AimUp", "mode": "IfNot"}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // The types must be registered before Weapon is called, because the JSON names its components,
  // and the clip events their methods, by string.
  void SetUp() override {
    Calls().clear();
    RegisterAnimComponents();
    TypeRegistry::Get()
        .Register<WeaponSounds>("WeaponSounds")
        .Method("OnFire", &WeaponSounds::OnFire)
        .Method("OnReloaded", &WeaponSounds::OnReloaded);
  }
  // The child must be called "Model", the path that the curves use. Instantiate adds "(Clone)" to
  // the name, which is why the log tests look for "Rifle(Clone)".
  GameObject* Weapon() {
    nlohmann::json json = {{"name", "Rifle"},
                           {"components", {{{"type", "Animator"}, {"controller", nlohmann::json::parse(kWeaponController)}},
                                           {{"type", "WeaponSounds"}}}},
                           {"children", {{{"name", "Model"}}}}};
    return Instantiate(Templates::Build(json, "Rifle.json"));
  }
  Engine engine;
};

TEST_F(AnimatorTest, TriggerMovesToAStateWhoseEventCallsAMethodByName) {
  LogCapture log;
  GameObject* rifle = Weapon();
  ASSERT_TRUE(rifle);
  auto* animator = rifle->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  Transform* model = rifle->transform()->Find("Model");
  engine.RunFrame();
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_GT(model->localPosition().y, 0.0f) << "the idle clip moves the model";

  animator->SetTrigger("Fire");
  engine.RunFrame();
  EXPECT_EQ(animator->currentState(), "Fire");
  EXPECT_TRUE(Calls().empty()) << "the event is 0.05 s in";
  // By now the fire clip is past 0.05 s, where the event lies. Its z curve is at -0.1 there,
  // halfway to the -0.2 of 0.1 s, so the model must be below -0.1.
  engine.RunFrames(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnFire(muzzle)"}));
  EXPECT_LT(model->localPosition().z, -0.1f);
  // Takes the clip past its 0.25 s, where exit time 1 leads back to Idle. A trigger still set
  // would send Idle into Fire again.
  engine.RunSeconds(0.3);
  EXPECT_EQ(animator->currentState(), "Idle") << "back at the clip's end";
  EXPECT_EQ(Calls().size(), 1u) << "the trigger was used up";
  EXPECT_EQ(log.CountAt(LogLevel::Error) + log.CountAt(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, ConsumerReadsAClipLengthAndTheReloadRunsAtItsSpeed) {
  GameObject* rifle = Weapon();
  auto* animator = rifle->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(ReloadTime(*animator, "Rifle_reload"), 1.5f);
  EXPECT_FLOAT_EQ(ReloadTime(*animator, "missing"), 0.0f);
  // One clip for each of the four states.
  ASSERT_EQ(animator->animationClips().size(), 4u);

  // Real time, at twice the speed: the reload ends after 0.75 s even in slow motion.
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  // The state names LoadSpeed as its speed parameter, so the clip's 1.5 s pass in 1.5 / 2 = 0.75
  // s.
  animator->SetFloat("LoadSpeed", 2.0f);
  animator->SetTrigger("ChangeMgz");
  Time::set_timeScale(0.1f);
  engine.RunFrame();
  EXPECT_EQ(animator->currentState(), "ChangeMgz");
  auto clips = animator->GetCurrentAnimatorClipInfo(0);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_FLOAT_EQ(clips[0].clip->length, 1.5f);
  // The controller's states are on layer 0, and asking for another layer gives an empty list.
  EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());
  // The first frame and these 0.7 s stay short of 0.75 s, and the next 0.1 s goes past it. On
  // scaled time the 0.8 s would count as 0.08 s, or 0.16 s of clip at double speed, and the event
  // would not come.
  engine.RunSeconds(0.7);
  EXPECT_TRUE(Calls().empty());
  engine.RunSeconds(0.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnReloaded"}));
  // One more frame lets the transition follow the event at the clip's end, so the test does not
  // depend on both falling in the same frame.
  engine.RunFrame();
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, BoolsHoldAStateAndDisabledAnimatorsStandStill) {
  GameObject* rifle = Weapon();
  auto* animator = rifle->GetComponent<Animator>();
  animator->SetBool("AimUp", true);
  engine.RunFrame();
  EXPECT_EQ(animator->currentState(), "Aim");
  // Two rounds of the 0.5 s aim clip. Its way out depends on AimUp alone, so reaching the clip's
  // end must not leave the state.
  engine.RunSeconds(1.0);
  EXPECT_EQ(animator->currentState(), "Aim") << "a looping state stays while the bool holds";
  EXPECT_TRUE(animator->GetBool("AimUp"));
  animator->SetBool("AimUp", false);
  engine.RunFrame();
  EXPECT_EQ(animator->currentState(), "Idle");

  // A trigger set while the animator is disabled is neither acted on nor lost: the state stays
  // Idle for now, and Fire is entered on the first frame after it is enabled again.
  animator->set_enabled(false);
  animator->SetTrigger("Fire");
  engine.RunSeconds(0.5);
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->set_enabled(true);
  // Speed 0 stops clip time but not transitions. Fire is still entered, then its event at 0.05 s
  // and its exit at 0.25 s are never reached.
  animator->speed = 0;
  engine.RunFrame();
  EXPECT_EQ(animator->currentState(), "Fire") << "the trigger waited";
  engine.RunSeconds(1.0);
  EXPECT_TRUE(Calls().empty()) << "speed 0 holds the clip at its start";
}

TEST_F(AnimatorTest, UnknownParametersAndReceiversAreLoggedOnce) {
  LogCapture log;
  GameObject* rifle = Weapon();
  auto* animator = rifle->GetComponent<Animator>();
  animator->SetTrigger("Jump");
  animator->SetTrigger("Jump");
  EXPECT_EQ(log.Count("Animator on \"Rifle(Clone)\": no parameter \"Jump\" of that type"), 1);
  rifle->GetComponent<WeaponSounds>()->set_enabled(false);
  Destroy(rifle->GetComponent<WeaponSounds>());
  // Half a second covers both the event at 0.05 s and the return to Idle at 0.25 s, so the second
  // trigger plays the clip again. The event then goes unreceived twice but is logged once.
  for (int i = 0; i < 2; ++i) {
    animator->SetTrigger("Fire");
    engine.RunSeconds(0.5);
  }
  EXPECT_EQ(log.Count("Animation event \"OnFire\" of \"fire\" has no receiver on \"Rifle(Clone)\""), 1);
}

TEST_F(AnimatorTest, ClipPlayerPlaysStopsAndChangesSpeed) {
  // The curve has no path, so it turns the object that carries the player. The clip is later
  // looked up as "player_walk", the name in the JSON, not the "walk" passed beside it.
  auto walk = AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "player_walk", "loop": true, "length": 1,
      "curves": [{"property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 4], [1, 0]]}],
      "events": [{"time": 0.5, "function": "OnFire", "argument": "step"}]})"),
                                      "walk");
  ASSERT_TRUE(walk);
  GameObject* body = GameObject::Create("PlayerCamera");
  body->AddComponent<WeaponSounds>();
  auto* player = body->AddComponent<Animation>();
  player->clip = walk;
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->Play());
  EXPECT_TRUE(player->IsPlaying("player_walk"));
  engine.RunSeconds(0.25);
  // At 0.25 s the angle is halfway to the 4 degrees of 0.5 s, so about 2.
  EXPECT_NEAR(body->transform()->localEulerAngles().z, 2.0f, 0.1f);
  (*player)["player_walk"]->speed = 2.0f;
  // One second at double speed adds 2 s to the 0.25 s already played. The event at 0.5 s of the
  // loop falls at 0.5 and 1.5 s, and the next, at 2.5 s, is not reached.
  engine.RunSeconds(1.0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnFire(step)", "OnFire(step)"})) << "2.25 s of clip time";
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(static_cast<float>((*player)["player_walk"]->time), 0.0f);
  EXPECT_FALSE(player->Play("nope"));

  // Gives no "loop", so the clip plays once, and 0.6 s is enough to pass its 0.5 s.
  auto once = AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "move", "length": 0.5})"), "move");
  player->clips.push_back(once);
  auto* other = body->AddComponent<Animation>();
  other->clips = player->clips;
  EXPECT_TRUE(other->Play("move"));
  engine.RunSeconds(0.6);
  EXPECT_FALSE(other->isPlaying()) << "a clip that does not loop stops at its end";
}

TEST(AnimationCurve, InterpolatesBetweenKeys) {
  AnimationCurve c;
  c.keys = {{0, 0}, {1, 10}, {2, 0}};
  // Times before the first key or after the last take the value of that end key.
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 5);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 0);
  c.interpolation = AnimationCurve::Interpolation::Constant;
  // Constant keeps the earlier key's value right up to the next key, so 0.9 still gives 0.
  EXPECT_FLOAT_EQ(c.Evaluate(0.9f), 0);
  c.interpolation = AnimationCurve::Interpolation::Smooth;
  // Smooth eases the fraction t as 3t² - 2t³: for 0.25 that is 0.1875 - 0.03125 = 0.15625, times
  // the rise of 10 between the keys.
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 10 * 0.15625f);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// What cannot be used is logged at its path and left out; the rest plays.
TEST(AnimationContent, BadCurvesStatesAndTransitionsAreLeftOutAndTheRestLoads) {
  RegisterAnimationLoaders();
  LogCapture log;
  // Mixes good and bad entries in one clip. Of the first curve's four keys, two stay: "late" is no
  // number and 1e300 does not fit a float. The second curve has no property and the first event
  // has a negative time, so both go.
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"loop": "yes", "curves": [
      {"property": "localPosition.x", "keys": [[0, 0], [1, 2], ["late", 3], [2, 1e300]]},
      {"keys": [[0, 1]]}],
    "events": [{"time": -1, "function": "Early"}, {"time": 0.5, "function": "Mid"}]})"), "clip.json");
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->loop);
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].keys.size(), 2u);
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(clip->events[0].function, "Mid");
  // The JSON gives no length. The result is 1 s, not the 2 s of the key that was dropped.
  EXPECT_FLOAT_EQ(clip->length, 1.0f);
  for (const char* line : {"clip.json: /loop: expected true or false", "clip.json: /curves/0/keys/2: a key is [time, value]",
                           "clip.json: /curves/0/keys/3: a key is [time, value]",
                           "clip.json: /curves/1/property: a curve needs a \"property\" string",
                           "clip.json: /events/0: an event needs a \"time\" of 0 or more and a \"function\""})
    EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
  // The five lines above are all the errors there are, so one bad entry does not set off further
  // messages.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 5);

  log.Clear();
  // Run is kept although its clip cannot be found, so the transition from Idle to Run stays valid,
  // while the nameless state is dropped. The paths in the log count positions in the JSON: Run is
  // /states/2 even though it is the second state kept.
  auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": 3}, {"name": "Speed", "type": "float", "default": 1e300}],
    "states": [{"name": "Idle", "speed": "fast"}, {"clip": "x"}, {"name": "Run", "clip": "Anim/Nothing"}],
    "transitions": [{"from": "Idle", "to": "Fly"}, {"from": "Idle", "to": "Run", "trigger": "Go"}, 7],
    "defaultState": "Sleep"})"), "ctl.json");
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->states.size(), 2u);
  EXPECT_FLOAT_EQ(controller->states[0].speed, 1.0f) << "a bad speed keeps the default";
  EXPECT_EQ(controller->transitions.size(), 1u);
  // An unknown default falls back to Idle, the first state.
  EXPECT_EQ(controller->defaultState, "Idle");
  for (const char* line : {"ctl.json: /parameters/0: a parameter needs a \"name\" and a \"type\" (float, int, bool, trigger)",
                           "ctl.json: /parameters/1/default: expected a number in range, not 1e+300",
                           "ctl.json: /states/0/speed: expected a number", "ctl.json: /states/1: a state needs a \"name\"",
                           "ctl.json: /states/2/clip: no clip \"Anim/Nothing\"",
                           "ctl.json: /transitions/0: a transition from \"Idle\" to \"Fly\" names a state that is not there",
                           "ctl.json: /transitions/2: expected an object", "ctl.json: /defaultState: no default state \"Sleep\""})
    EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
  EXPECT_EQ(log.CountAt(LogLevel::Error), 8) << "each problem once, the missing clip too";
}

}  // namespace
}  // namespace eng
