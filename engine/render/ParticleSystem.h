#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderBackend.h"

#include <glm/glm.hpp>

#include <memory>
#include <random>
#include <vector>

namespace eng {

// A value drawn between two bounds each time it is used; templates write a
// number or [min, max].
struct MinMaxFloat {
  float min = 0.0f, max = 0.0f;
  MinMaxFloat() = default;
  MinMaxFloat(float v) : min(v), max(v) {}
  MinMaxFloat(float a, float b) : min(a), max(b) {}
};

template <>
struct FieldTraits<MinMaxFloat> {
  static bool Load(MinMaxFloat& v, const nlohmann::json& j, LoadContext& ctx);
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };
enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Particles drawn as camera-facing billboards. The simulation runs in the
// component's Update on the engine clock (scaled unless useUnscaledTime), with
// or without a GL backend, so game code that waits for an effect to stop sees
// the same timing headless. Play, Stop, Clear, Pause and Simulate act on the
// child systems too unless told otherwise.
class ParticleSystem : public Component {
 public:
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  MinMaxFloat startLifetime{5.0f};
  MinMaxFloat startSpeed{5.0f};
  MinMaxFloat startSize{1.0f};
  Color startColor = Color::White();
  // When set, colour runs from startColor to endColor over each particle's life.
  bool colorOverLifetime = false;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float endSizeScale = 1.0f;
  float gravityModifier = 0.0f;
  float emissionRate = 10.0f;  // particles per second
  int burstCount = 0;          // emitted at the start of each cycle
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;
  glm::vec3 boxSize{1.0f};
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  BlendMode blendMode = BlendMode::Alpha;
  std::shared_ptr<Texture2D> texture;
  ParticleStopAction stopAction = ParticleStopAction::None;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Advances by `seconds` at once (from the start when `restart`) and leaves the system paused.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);
  // Makes room for all the particles its settings can have alive at once.
  // Playing does it too; a system that first plays in the middle of a fight
  // (a muzzle flash, a grenade's blast) has it done when it is made: on
  // Awake, or by whoever makes copies ahead (the effect pools).
  void ReserveParticles();

  bool isPlaying() const { return state_ == State::Playing; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Live particles, or more to come (it is playing).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Appends this system's billboards facing a camera with these world axes.
  void AppendBillboards(QuadBatch& batch, const glm::vec3& cameraRight, const glm::vec3& cameraUp) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  ~ParticleSystem() override;

 private:
  enum class State { Stopped, Playing, Stopping, Paused };
  struct Particle {
    glm::vec3 position, velocity;
    float age, lifetime, size;
  };

  // Calls fn on this system, and with children on every system beneath it
  // (inactive ones too), walking the hierarchy so a flash allocates nothing.
  template <class Fn>
  void ForEachSystem(bool withChildren, Fn&& fn);
  void Step(float dt);
  void Advance(float dt);
  void Emit(int count);
  float Sample(const MinMaxFloat& v);
  void Finish();

  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0.0f;        // into the current cycle
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool burstPending_ = false;
  std::vector<Particle> particles_;
  std::minstd_rand rng_{12345u};
};

}  // namespace eng
