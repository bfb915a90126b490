/*
 * Loads the weapon, bullet, rocket and case prefabs and checks that the named nodes, components
 * and animator parameters are there and agree with the weapon table. Most checks read the loaded
 * prefab without running it; the animation test instantiates weapons and steps the engine through
 * a reload and a shot. Table rows are tied to models by prefab name and to reload clips by clip
 * name, so a rename on one side alone fails here.
 */
#include "tests/support/GameFixture.h"

#include "game/config/Tables.h"
#include "game/core/events/Paths.h"
#include "game/opponents/Exploder.h"
#include "game/opponents/Rocket.h"
#include "game/player/PlayerBullet.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <string>

namespace qb {
namespace {

// The shipped first-person weapons and projectiles, checked against what
// the weapon code looks for in them and against the weapon table.
class WeaponModelTest : public test::GameFixture {
 protected:
  // Gives the loaded prefab itself as const; a test that needs to animate or move a weapon
  // instantiates it first.
  static const eng::GameObject* Load(const std::string& path) { return eng::Resources::Load<eng::GameObject>(path); }

  // Returns the first clip of that name, or null. The pointer is borrowed from the animator and
  // must not be kept beyond it.
  static const eng::AnimationClip* Clip(const eng::Animator& animator, const std::string& name) {
    for (const auto& clip : animator.animationClips())
      if (clip && clip->name == name) return clip.get();
    return nullptr;
  }
};

TEST_F(WeaponModelTest, EveryWeaponRowHasAModelWithMuzzleFlashCasesAndAnimatorTheCodeUses) {
  // With an empty table the loop below would check nothing and still pass.
  ASSERT_FALSE(Struct_Weapons::DatasList.empty());
  for (const auto& row : Struct_Weapons::DatasList) {
    SCOPED_TRACE(row->prefab_name);
    const eng::GameObject* model = Load(std::string(Paths::WeaponWithArmPath) + row->prefab_name);
    ASSERT_NE(model, nullptr);
    const eng::Transform* root = model->transform();
    // The RPG is the exception: it must have no case point, and its flash is not checked.
    const bool rpg = row->prefab_name == "RPG";

    // The muzzle points where the weapon's root looks (the aim), so bullets
    // and the flash leave along the barrel.
    const eng::Transform* firePos = root->FindDeep("FirePos");
    ASSERT_NE(firePos, nullptr);
    // Above 0.99 the two directions are within about 8 degrees of each other.
    EXPECT_GT(glm::dot(firePos->forward(), root->forward()), 0.99f);
    // The dot product measures only the distance along the view, so a muzzle set off to the side
    // does not count as being in front.
    EXPECT_GT(glm::dot(firePos->position() - root->position(), root->forward()), 0.1f) << "the muzzle is in front";

    const eng::Transform* smoke = root->FindDeep("smoke");
    if (!rpg) {
      ASSERT_NE(smoke, nullptr);
      const auto* flash = smoke->gameObject()->GetComponent<eng::ParticleSystem>();
      ASSERT_NE(flash, nullptr);
      EXPECT_FALSE(flash->playOnAwake) << "the flash shows only when the weapon fires";
      EXPECT_LT(flash->shapeRadius, 0.05f) << "the flash leaves the muzzle, not a disc around it";
    }

    // Cases fly out to the right and upwards, away from the view.
    const eng::Transform* shells = root->FindDeep("bulletShellPos");
    if (rpg) {
      EXPECT_EQ(shells, nullptr);
    } else {
      ASSERT_NE(shells, nullptr);
      // The node's right axis is the direction that is checked for the cases, so turning this node
      // in the prefab changes where they fly.
      EXPECT_GT(shells->right().x, 0.5f);
      EXPECT_GT(shells->right().y, 0.2f);
    }

    const auto* animator = model->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    const eng::AnimatorController* controller = animator->runtimeAnimatorController();
    ASSERT_NE(controller, nullptr);
    const struct {
      const char* name;
      eng::AnimatorParameterType type;
    } wanted[] = {{"Fire", eng::AnimatorParameterType::Trigger}, {"ChangeMgz", eng::AnimatorParameterType::Trigger},
                  {"LoadSpeed", eng::AnimatorParameterType::Float}, {"AimUp", eng::AnimatorParameterType::Bool},
                  {"AimDown", eng::AnimatorParameterType::Bool}};
    // Name and type both have to match. A parameter renamed in the controller is reported by name
    // here.
    for (const auto& w : wanted) {
      const eng::AnimatorParameter* p = controller->FindParameter(w.name);
      ASSERT_NE(p, nullptr) << w.name;
      EXPECT_EQ(p->type, w.type) << w.name;
    }
    EXPECT_FLOAT_EQ(controller->FindParameter("LoadSpeed")->defaultValue, 1.0f);

    // The reload takes as long as its clip: the clip is the row's.
    const eng::AnimationClip* reload = Clip(*animator, row->ChangeMgzName);
    ASSERT_NE(reload, nullptr) << row->ChangeMgzName;
    // The table and the clip each hold the reload time, so a change to one needs the same change
    // in the other, to within a millisecond.
    EXPECT_NEAR(reload->length, row->Reload_time, 1e-3);
  }
}

TEST_F(WeaponModelTest, AReloadAndAShotReturnEveryMovingPartToRest) {
  for (const char* prefab : {"Glock", "M4A1", "M870", "AWM", "M249", "RPG"}) {
    SCOPED_TRACE(prefab);
    eng::GameObject* weapon = eng::Instantiate(Load(std::string(Paths::WeaponWithArmPath) + prefab));
    ASSERT_NE(weapon, nullptr);
    auto* animator = weapon->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    // Lets the animator start up first, so that the poses recorded below are the weapon's resting
    // ones.
    engine.RunFrames(2);
    const Struct_Weapons* row = nullptr;
    for (const auto& r : Struct_Weapons::DatasList)
      if (r->prefab_name == prefab) row = r.get();
    ASSERT_NE(row, nullptr);

    // A moving part with its resting pose, taken before any trigger is set.
    struct Part {
      eng::Transform* t;
      glm::vec3 pos, euler;
    };
    std::vector<Part> parts;
    for (const char* path : {"View/Model", "View/Model/Mag", "View/Model/ArmL"}) {
      eng::Transform* t = weapon->transform()->Find(path);
      ASSERT_NE(t, nullptr) << path;
      parts.push_back({t, t->localPosition(), t->localEulerAngles()});
    }

    animator->SetTrigger("ChangeMgz");
    engine.RunFrames(2);
    EXPECT_EQ(animator->currentState(), row->ChangeMgzName);
    // Looks in partway, at 40 percent of the reload. The later wait covers the other 60 percent
    // and a tenth of a second more: for a reload of 2 s, 0.8 s and then 1.3 s.
    engine.RunSeconds(row->Reload_time * 0.4);
    float moved = 0;
    // Summed over the parts, because a given reload need not move each of them.
    for (const Part& p : parts) moved += glm::length(p.t->localPosition() - p.pos);
    EXPECT_GT(moved, 0.02f) << "the reload moves the gun, the magazine or the hand";
    engine.RunSeconds(row->Reload_time * 0.6 + 0.1);
    EXPECT_EQ(animator->currentState(), "Idle");
    for (const Part& p : parts)
      EXPECT_LT(glm::length(p.t->localPosition() - p.pos), 0.01f) << p.t->gameObject()->name() << " after the reload";

    // Pump and bolt guns work their action for most of the shot interval.
    animator->SetTrigger("Fire");
    // Waits out the shot interval and a little more, so the weapon must be idle again by then.
    engine.RunSeconds(row->fireSpeed + 0.2);
    EXPECT_EQ(animator->currentState(), "Idle");
    // The idle sway moves the gun by millimetres; anything more is a part left behind.
    for (const Part& p : parts) {
      EXPECT_LT(glm::length(p.t->localPosition() - p.pos), 0.01f) << p.t->gameObject()->name();
      const glm::vec3 d = p.t->localEulerAngles() - p.euler;
      // Wraps each angle difference into -180 to 180, so that a part at 359.5 degrees which
      // started at 0 counts as half a degree off: 359.5 + 180 = 539.5, which wraps to 179.5, and
      // less 180 gives -0.5.
      EXPECT_LT(glm::length(glm::mod(d + 180.0f, 360.0f) - 180.0f), 1.0f) << p.t->gameObject()->name();
    }
    eng::Destroy(weapon);
    // Gives Destroy a frame to take effect before the next weapon is made.
    engine.RunFrames(1);
  }
}

TEST_F(WeaponModelTest, TheBulletRocketAndCaseCarryWhatTheirCodeNeeds) {
  const eng::GameObject* bullet = Load(Paths::PlayerBulletPath);
  ASSERT_NE(bullet, nullptr);
  EXPECT_NE(bullet->GetComponent<PlayerBullet>(), nullptr);
  // Passing true takes in inactive children as well, so a trail that starts switched off is still
  // found.
  EXPECT_FALSE(bullet->GetComponentsInChildren<eng::TrailRenderer>(true).empty()) << "tracers";

  const eng::GameObject* rocket = Load(Paths::RocketPath);
  ASSERT_NE(rocket, nullptr);
  const auto* r = rocket->GetComponent<Rocket>();
  const auto* blast = rocket->GetComponent<Exploder>();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(blast, nullptr);
  EXPECT_NE(rocket->GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_TRUE(r->trail) << "the smoke trail hides at the blast";
  const Struct_Weapons* rpg = nullptr;
  for (const auto& row : Struct_Weapons::DatasList)
    if (row->prefab_name == "RPG") rpg = row.get();
  ASSERT_NE(rpg, nullptr);
  // The blast radius and the speed are stored in the prefab and again in the RPG's table row;
  // whoever changes one has to change the other.
  EXPECT_FLOAT_EQ(blast->exploRadius, rpg->bulletExploRange);
  EXPECT_FLOAT_EQ(r->moveSpeed, rpg->bulletSpeed);
  EXPECT_TRUE(blast->exploBody);
  // Must stop the test when the list is empty, since the next line reads its first entry.
  ASSERT_FALSE(blast->exploParticle.empty());
  EXPECT_FALSE(blast->exploParticle[0]->gameObject()->activeSelf()) << "the blast waits for the contact";

  const eng::GameObject* shell = Load("Prefabs/Bullet/BulletShell");
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(shell->GetComponent<eng::Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace qb
