/*
 * Simulates particle effects on the CPU and turns them into quads. Update hands the frame's time
 * to Advance, which cuts it into short steps; each Step moves and ages the live particles, drops
 * the expired ones, emits new ones and ends the effect once emission is over and the list is
 * empty. Play, Stop, Pause, Clear and Simulate steer this through the state and the emitting flag,
 * which are separate: a system can run on without emitting until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Registry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A soft round dot, the look of a particle without a texture.
std::shared_ptr<Texture2D> DefaultParticleTexture() {
  // Built on first use, then shared by the systems that have no texture of their own.
  static std::shared_ptr<Texture2D> tex = [] {
    auto t = std::make_shared<Texture2D>();
    t->name = "Default-Particle";
    t->width = t->height = 32;
    t->pixels.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
        float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        std::uint8_t* p = &t->pixels[(y * 32 + x) * 4];
        p[0] = p[1] = p[2] = 255;
        // Squaring softens the rim: halfway out a is 0.5, which gives an alpha of 63, and the
        // corners get 0.
        p[3] = static_cast<std::uint8_t>(a * a * 255.0f);
      }
    return t;
  }();
  return tex;
}

// Longest time simulated in one step. Advance cuts 0.05 s into about 0.033 and 0.017, so a slow
// frame does not move or emit everything in one jump.
constexpr float kMaxStep = 1.0f / 30.0f;

}  // namespace

// Assigns v only after everything has been read, so a failed load leaves it as it was. The bounds
// may come in either order, since Sample sorts them.
bool FieldTraits<MinMaxFloat>::Load(MinMaxFloat& v, const nlohmann::json& j, LoadContext& ctx) {
  float a = 0, b = 0;
  if (j.is_number()) {
    if (!Json::Read(j, a, ctx)) return false;
    v = MinMaxFloat(a);
    return true;
  }
  if (j.is_array() && j.size() == 2 && Json::Read(j[0], a, ctx) && Json::Read(j[1], b, ctx)) {
    v = MinMaxFloat(a, b);
    return true;
  }
  return ctx.Expected("a number or [min, max]");
}

ParticleSystem::~ParticleSystem() { Registry<ParticleSystem>::Remove(this); }

void ParticleSystem::Awake() { ReserveParticles(); }

void ParticleSystem::OnEnable() {
  Registry<ParticleSystem>::Add(this);
  // Seeding from the instance id gives systems different sequences; each enable starts the
  // sequence afresh.
  rng_.seed(static_cast<std::uint32_t>(instanceId() * 2654435761u + 1u));
  // Applies on every enable, as OnDisable leaves the system stopped. Children are left out because
  // each has its own playOnAwake.
  if (playOnAwake && state_ == State::Stopped) Play(false);
}

void ParticleSystem::OnDisable() {
  Registry<ParticleSystem>::Remove(this);
  // A pooled effect that is switched off starts over when it comes back.
  particles_.clear();
  state_ = State::Stopped;
  emitting_ = false;
}

namespace {
// Goes depth first, an object's own systems before its children's. fn is passed by reference so
// state held in the callable survives the recursion.
template <class Fn>
void ForEachParticleSystemIn(Transform& t, Fn& fn) {
  for (const auto& c : t.gameObject()->components())
    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(ps);
  for (int i = 0; i < t.childCount(); ++i) ForEachParticleSystemIn(*t.GetChild(i), fn);
}
}  // namespace

// With children, other systems on this same object are visited too; without, only this component
// is.
template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(this);
    return;
  }
  ForEachParticleSystemIn(*transform(), fn);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [&](ParticleSystem* ps) {
    if (ps->state_ == State::Playing) return;
    // A paused system resumes where it stood. From Stopped or Stopping a new cycle begins, and
    // particles still in flight are kept.
    if (ps->state_ != State::Paused) {
      ps->time_ = 0.0f;
      ps->delayLeft_ = ps->startDelay;
      ps->emitCarry_ = 0.0f;
      ps->burstPending_ = true;
      ps->emitting_ = true;
    }
    ps->state_ = State::Playing;
    ps->ReserveParticles();
  });
}

// Room for all the particles that can be alive at once, so a playing system
// never grows its list frame by frame.
void ParticleSystem::ReserveParticles() {
  const float life = std::max(startLifetime.min, startLifetime.max);
  const float bursts = duration > 0.0f ? 1.0f + life / duration : 1.0f;
  // Counts steady emission plus the bursts whose lifetimes can overlap. With rate 10, life 5,
  // duration 5 and burstCount 20, bursts is 2 and the sum is 50 + 60 + 2 = 112, then capped at
  // maxParticles.
  const float alive = std::ceil(emissionRate * life) + static_cast<float>(burstCount) * (bursts + 1.0f) + 2.0f;
  particles_.reserve(static_cast<std::size_t>(std::clamp(alive, 0.0f, static_cast<float>(maxParticles))));
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [&](ParticleSystem* ps) {
    ps->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    if (ps->state_ == State::Stopped) return;
    // Particles in flight keep the system Stopping until Step sees the last one die; a paused
    // system runs again to drain them. With none left it stops here without going through Finish,
    // so stopAction is not applied.
    ps->state_ = ps->particles_.empty() ? State::Stopped : State::Stopping;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [&](ParticleSystem* ps) {
    if (ps->state_ == State::Playing || ps->state_ == State::Stopping) ps->state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [&](ParticleSystem* ps) {
    ps->particles_.clear();
    // A stopping system was only waiting for its particles. A playing one goes on emitting, and a
    // paused one stays paused.
    if (ps->state_ == State::Stopping) ps->state_ = State::Stopped;
  });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForEachSystem(withChildren, [&](ParticleSystem* ps) {
    if (restart || ps->state_ == State::Stopped) {
      ps->particles_.clear();
      // Play ignores a playing system and merely resumes a paused one, so the state is reset first
      // to force a new cycle.
      ps->state_ = State::Stopped;
      ps->Play(false);
    } else if (ps->state_ == State::Paused) {
      ps->state_ = State::Playing;
    }
    ps->Advance(seconds);
    if (ps->state_ != State::Stopped) ps->state_ = State::Paused;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem* ps) {
    // A paused system without particles still counts while it has emission to resume.
    return ps->state_ == State::Playing || !ps->particles_.empty() || (ps->state_ == State::Paused && ps->emitting_);
  };
  if (alive(this)) return true;
  if (!withChildren) return false;
  bool any = false;
  auto check = [&](const ParticleSystem* ps) { any = any || (ps != this && alive(ps)); };
  ForEachParticleSystemIn(*transform(), check);
  return any;
}

void ParticleSystem::Update() {
  if (state_ != State::Playing && state_ != State::Stopping) return;
  Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Advance(float dt) {
  // Also ends when a step finishes the effect, dropping the time that is left.
  while (dt > 0.0f && state_ != State::Stopped) {
    float step = std::min(dt, kMaxStep);
    Step(step);
    dt -= step;
  }
}

float ParticleSystem::Sample(const MinMaxFloat& v) {
  // Equal bounds return at once and leave the random sequence where it was.
  if (v.min == v.max) return v.min;
  std::uniform_real_distribution<float> d(std::min(v.min, v.max), std::max(v.min, v.max));
  return d(rng_);
}

void ParticleSystem::Step(float dt) {
  const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees their places under maxParticles. Those
  // emitted below first age in the next step.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (state_ == State::Playing && emitting_) {
    if (delayLeft_ > 0.0f) {
      // The step that uses up the delay emits nothing; the burst waits for the next one.
      delayLeft_ -= dt;
    } else {
      if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
      }
      float before = time_;
      time_ += dt;
      float emitTime = dt;
      // A one-shot's last step emits only for the time inside the cycle: with duration 1 and 0.99
      // already run, 0.01 s counts.
      if (!loop && time_ >= duration) emitTime = std::max(0.0f, duration - before);
      // The fraction is carried over so low rates still emit. At rate 100 and 1/60 s, 1.67 emits 1
      // and carries 0.67; the next step has 2.33 and emits 2.
      emitCarry_ += emissionRate * emitTime;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= n;
      Emit(n);
      if (time_ >= duration) {
        // A zero duration ends emission even when looping, which also keeps fmod from dividing by
        // zero.
        if (loop && duration > 0.0f) {
          time_ = std::fmod(time_, duration);
          Emit(burstCount);
        } else {
          time_ = duration;
          emitting_ = false;
        }
      }
    }
  }
  if (!emitting_ && particles_.empty() && (state_ == State::Playing || state_ == State::Stopping)) Finish();
}

void ParticleSystem::Finish() {
  // Set before the stop action, and it also ends the loop in Advance.
  state_ = State::Stopped;
  if (stopAction == ParticleStopAction::Disable) {
    gameObject()->SetActive(false);
  } else if (stopAction == ParticleStopAction::Destroy) {
    eng::Destroy(gameObject());
  }
}

void ParticleSystem::Emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Transform* t = transform();
  // Particles over the limit are dropped, not emitted later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
    float u = unit(rng_), v = unit(rng_), w = unit(rng_);
    // A uniform height in -1..1 and a uniform angle spread directions evenly over the sphere. At v
    // 0.5 the height is 0 and the ring's radius is 1.
    glm::vec3 sphereDir = glm::normalize(glm::vec3(std::cos(u * glm::two_pi<float>()) * std::sqrt(1 - (v * 2 - 1) * (v * 2 - 1)),
                                                   v * 2 - 1,
                                                   std::sin(u * glm::two_pi<float>()) * std::sqrt(1 - (v * 2 - 1) * (v * 2 - 1))));
    switch (shape) {
      case ParticleShape::Point: dir = sphereDir; break;
      case ParticleShape::Sphere:
        dir = sphereDir;
        // The cube root fills the volume evenly: w 0.125 lands at half the radius, which encloses
        // an eighth of the volume.
        pos = sphereDir * shapeRadius * std::cbrt(w);
        break;
      case ParticleShape::Hemisphere:
        dir = glm::vec3(sphereDir.x, sphereDir.y, std::abs(sphereDir.z));
        pos = dir * shapeRadius * std::cbrt(w);
        break;
      case ParticleShape::Cone: {
        // Out of a disc facing +Z, spreading by up to the cone's angle.
        float a = u * glm::two_pi<float>(), r = std::sqrt(v);
        glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
        pos = glm::vec3(disc * shapeRadius, 0.0f);
        // The clamp keeps the tangent finite. A particle leans out in proportion to its distance
        // from the centre, reaching the full angle at the rim.
        float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
        dir = glm::normalize(glm::vec3(disc * spread, 1.0f));
        break;
      }
      case ParticleShape::Box:
        pos = (glm::vec3(u, v, w) - 0.5f) * boxSize;
        dir = {0.0f, 0.0f, 1.0f};
        break;
    }
    Particle p;
    p.velocity = dir * Sample(startSpeed);
    p.position = pos;
    // World particles are placed once, at birth, and no longer follow the object; local ones are
    // transformed when drawn.
    if (simulationSpace == SimulationSpace::World) {
      p.position = t->TransformPoint(pos);
      p.velocity = t->TransformDirection(p.velocity);
    }
    p.age = 0.0f;
    // The minimum keeps age / lifetime from dividing by zero when drawing.
    p.lifetime = std::max(0.001f, Sample(startLifetime));
    p.size = Sample(startSize);
    particles_.push_back(p);
  }
}

void ParticleSystem::AppendBillboards(QuadBatch& batch, const glm::vec3& right, const glm::vec3& up) const {
  if (particles_.empty()) return;
  TextureSource source{texture ? texture : DefaultParticleTexture(), nullptr};
  const glm::mat4 toWorld = transform()->localToWorldMatrix();
  const bool local = simulationSpace == SimulationSpace::Local;
  // Matches the order of corners below: bottom left, top left, top right, bottom right, with v = 1
  // at the bottom.
  static const glm::vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    Color c = colorOverLifetime ? Color::Lerp(startColor, endColor, life) : startColor;
    // Half the width, as corners lie on both sides of the centre. Size 2 with endSizeScale 0 gives
    // 0.5 at half life.
    float size = p.size * (1.0f + (endSizeScale - 1.0f) * life) * 0.5f;
    // Only the centre goes through the matrix, so the object's scale spreads local particles
    // without enlarging them.
    glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
    glm::vec3 r = right * size, u = up * size;
    const glm::vec3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
    batch.AddQuad(source, corners, uvs, c.vec(), nullptr, blendMode);
  }
}

}  // namespace eng
