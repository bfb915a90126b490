#include "game/bot/BotEyes.h"

#include "game/core/events/Layers.h"
#include "game/core/events/Tags.h"
#include "game/opponents/Boss1.h"
#include "game/opponents/Boss2.h"
#include "game/opponents/Boss3.h"
#include "game/opponents/BossDog.h"
#include "game/opponents/Dog.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/Exploder.h"
#include "game/opponents/Grenade.h"
#include "game/opponents/Hostage.h"
#include "game/opponents/PrizeTarget.h"
#include "game/opponents/Supply.h"
#include "game/player/UIAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>


namespace qb {
namespace {

// The kind a collider's tag makes it, and the object it belongs to; false
// for what is not worth a look (untagged, already down, already burst).
bool Classify(const eng::GameObject& object, BotEyes::Kind& kind, const eng::GameObject*& owner) {
  const std::string& tag = object.tag();
  if (tag == Tags::enemyHead || tag == Tags::enemyBody) {
    Enemy* enemy = object.GetComponentInParent<Enemy>();
    // A fallen enemy shows as one: not worth a shot.
    if (!enemy || !enemy->enemyAlive) return false;
    kind = tag == Tags::enemyHead ? BotEyes::Kind::Head : BotEyes::Kind::Body;
    owner = enemy->gameObject();
    return true;
  }
  if (tag == Tags::hostage) {
    Hostage* hostage = object.GetComponentInParent<Hostage>();
    if (!hostage || !hostage->hostageAlive) return false;
    kind = BotEyes::Kind::Hostage;
    owner = hostage->gameObject();
    return true;
  }
  if (tag == Tags::grenade) {
    Grenade* grenade = object.GetComponent<Grenade>();
    if (!grenade || grenade->getshoot || grenade->Landed()) return false;
    kind = BotEyes::Kind::Grenade;
    owner = &object;
    return true;
  }
  if (tag == Tags::exploder) {
    Exploder* barrel = object.GetComponent<Exploder>();
    if (!barrel || barrel->exploded) return false;
    kind = BotEyes::Kind::Barrel;
    owner = &object;
    return true;
  }
  if (tag == Tags::prizesTarget) {
    PrizeTarget* target = object.GetComponentInParent<PrizeTarget>();
    if (!target || !target->targetAlive) return false;
    kind = BotEyes::Kind::Target;
    owner = target->gameObject();
    return true;
  }
  if (tag == Tags::Supply) {
    kind = BotEyes::Kind::Supply;
    owner = &object;
    return true;
  }
  return false;
}

// How an enemy looks, and the fortified group he stands in; looked up only
// for what shows, so a hidden crowd costs no casts.
void Recognise(BotEyes::Sighting& s) {
  if (s.kind != BotEyes::Kind::Head && s.kind != BotEyes::Kind::Body) return;
  const eng::GameObject* owner = s.owner;
  if (owner->GetComponent<Dog>() || owner->GetComponent<BossDog>()) {
    s.figure = BotEyes::Figure::Dog;
  } else if (owner->GetComponent<Boss1>() || owner->GetComponent<Boss2>()) {
    s.figure = BotEyes::Figure::Boss;
  } else {
    s.figure = BotEyes::Figure::Soldier;
    if (owner->GetComponent<Boss3>())
      if (const eng::Transform* parent = owner->transform()->parent())
        if (parent->gameObject()->GetComponent<Boss3SingleDieCheck>()) s.group = parent->gameObject();
  }
}

// Past the aim's reach by more than this (metres), a thing's centre is out of
// reach whatever point of it shows.
constexpr float kReachMargin = 1.0f;

bool OnScreen(const glm::vec3& screen) {
  return screen.z > 0.0f && screen.x > 0.0f && screen.y > 0.0f && screen.x < static_cast<float>(eng::Screen::width()) &&
         screen.y < static_cast<float>(eng::Screen::height());
}

}  // namespace

struct BotEyes::LookAt {
  const eng::Camera& camera;
  float range;
  glm::vec3 eye;
  glm::vec3 side;
};

BotEyes::BotEyes() {
  // Room for a busy fight's things, so looking never grows a list mid-fight.
  seen_.reserve(128);
  memory_.reserve(256);
  remembered_.reserve(256);
}

void BotEyes::Look(const eng::Camera& camera, float range) {
  seen_.clear();
  remembered_.clear();
  ++looks_;
  const LookAt at{camera, range, camera.transform()->position(), camera.transform()->right()};
  const LookAt* look = &at;
  BotEyes* self = this;
  eng::World::Current().ForEachObject(false, [self, look](eng::GameObject& object) { self->LookAtThing(object, *look); });
  // Only what was looked at this time is remembered: nothing gone stays.
  memory_.swap(remembered_);
  // The scene's order is not the picture's: sort so equal looks pick alike.
  std::sort(seen_.begin(), seen_.end(), [](const Sighting& a, const Sighting& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.screen.x < b.screen.x;
  });
}

void BotEyes::LookAtThing(eng::GameObject& object, const LookAt& at) {
  if (object.tag() == Tags::untagged) return;
  Kind kind;
  const eng::GameObject* owner = nullptr;
  if (!Classify(object, kind, owner)) return;
  auto* collider = object.GetComponent<eng::Collider>();
  if (!collider || !collider->enabled()) return;
  const glm::vec3 centre = object.transform()->TransformPoint(collider->center());
  // Out of the aim's reach nothing can be hit, so nothing is worth a ray.
  if (glm::distance(centre, at.eye) > at.range + kReachMargin) return;
  // Points tried on the thing, first the centre. A head sits in its body's
  // outline, so mostly its crown shows; a body behind cover may show a
  // shoulder or its top half.
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  glm::vec3 offsets[25];
  int points = 1;
  offsets[0] = glm::vec3(0.0f);
  if (kind == Kind::Head || kind == Kind::Body) {
    // A five by five grid over the outline.
    const float half = kind == Kind::Head ? 0.07f : 0.14f;
    const float tall = kind == Kind::Head ? 0.07f : 0.4f;
    for (int y = -2; y <= 2; ++y)
      for (int x = -2; x <= 2; ++x)
        if (x != 0 || y != 0) offsets[points++] = up * (tall * y) + at.side * (half * x);
  }
  const Memory* known = nullptr;
  for (const Memory& m : memory_)
    if (m.object == &object) known = &m;
  Memory now{&object, -1, 0};
  // The middle every time, then where it showed last; the whole outline when
  // it was not seen before or a hidden thing is due a close look.
  const bool close = !known || known->shownAt >= 0 || looks_ >= known->closeLookAt;
  const int remembered = known && known->shownAt > 0 ? known->shownAt : -1;
  auto sees = [&](int i) {
    const glm::vec3 world = centre + offsets[i];
    const glm::vec3 screen = at.camera.WorldToScreenPoint(world);
    if (!OnScreen(screen)) return false;
    // Seen where the aim's own ray through that point meets this very
    // collider (a body also where it meets the same enemy's head).
    eng::RaycastHit hit;
    const eng::Ray ray = at.camera.ScreenPointToRay(screen);
    ++rays_;
    // Nothing past the thing can be the thing: the ray ends just behind it,
    // which spares the world's far side.
    const float reach = std::min(at.range, glm::distance(ray.origin, world) + kReachMargin);
    if (!eng::Physics::Raycast(ray, hit, reach, UIAim::kAimLayers) || !hit.collider) return false;
    const eng::GameObject* met = hit.collider->gameObject();
    Kind metKind;
    const eng::GameObject* metOwner = nullptr;
    const bool same = met == &object || (kind == Kind::Body && Classify(*met, metKind, metOwner) && metOwner == owner);
    if (!same) return false;
    Sighting& seen = seen_.emplace_back();
    seen.kind = kind;
    seen.screen = glm::vec2(screen.x, screen.y);
    seen.world = world;
    seen.distance = hit.distance;
    seen.object = &object;
    seen.owner = owner;
    Recognise(seen);
    now.shownAt = i;
    return true;
  };
  bool shown = sees(0) || (remembered > 0 && sees(remembered));
  for (int i = 1; !shown && close && i < points; ++i)
    if (i != remembered) shown = sees(i);
  if (!shown) now.closeLookAt = close ? looks_ + kHiddenRecheck : known->closeLookAt;
  remembered_.push_back(now);
}

int BotEyes::EnemiesInSight() const {
  // Counted in place: a head and its body share their owner.
  int count = 0;
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    const Sighting& s = seen_[i];
    if (s.kind != Kind::Head && s.kind != Kind::Body) continue;
    bool before = false;
    for (std::size_t j = 0; j < i && !before; ++j)
      before = seen_[j].owner == s.owner && (seen_[j].kind == Kind::Head || seen_[j].kind == Kind::Body);
    if (!before) ++count;
  }
  return count;
}

bool BotEyes::FirstOnRay(const eng::Camera& camera, glm::vec2 screen, float range, Kind& kind,
                         const eng::GameObject** owner) {
  eng::RaycastHit hit;
  const eng::Ray ray = camera.ScreenPointToRay(glm::vec3(screen, 0.0f));
  if (!eng::Physics::Raycast(ray, hit, range, UIAim::kAimLayers)) return false;
  if (!hit.collider) return false;
  const eng::GameObject* found = nullptr;
  if (!Classify(*hit.collider->gameObject(), kind, found)) return false;
  if (owner) *owner = found;
  return true;
}

bool BotEyes::HostageOnRay(const eng::Camera& camera, glm::vec2 screen, float range) {
  eng::RaycastHit hit;
  const eng::Ray ray = camera.ScreenPointToRay(glm::vec3(screen, 0.0f));
  if (!eng::Physics::Raycast(ray, hit, range, 1u << GameLayer::Hostage) || !hit.collider) return false;
  const eng::GameObject* met = hit.collider->gameObject();
  if (met->tag() != Tags::hostage) return false;
  const Hostage* hostage = met->GetComponentInParent<Hostage>();
  return hostage && hostage->hostageAlive;
}

}  // namespace qb
