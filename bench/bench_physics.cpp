// Rays and sphere overlaps over a level-sized world: 300 static boxes (cover,
// walls) and 30 capsules on kinematic bodies (enemies), on two layers.
// BM_RaycastEngine should cost at most 1.3x BM_RaycastBullet, the bare
// Bullet query it wraps; BM_OverlapSphereEngine at most 2 us per query.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using namespace eng;

constexpr float kRayLength = 100.0f;
// A layer a game would name; the engine knows it by number.
constexpr int kEnemyLayer = 8;
// One bit per layer number, so layer 8 adds 1 << 8 = 256. Boxes on IgnoreRaycast have no bit here
// and are passed through.
constexpr std::uint32_t kRayMask = (1u << Layer::Default) | (1u << kEnemyLayer);

// The direction is kept at unit length, so a distance along the ray is in world units and scaling
// by kRayLength gives its end.
struct Ray {
  glm::vec3 origin, direction;
};

// The engine sits behind a pointer, so a Level can be moved while the engine itself stays at one
// address.
struct Level {
  std::unique_ptr<Engine> engine;
  std::vector<Ray> rays;
  std::vector<glm::vec3> blasts;
};

Level& TheLevel() {
  // Built on the first call and then shared by the three benchmarks. The fixed seed gives both ray
  // benchmarks the same boxes and rays, so their times and hit rates can be compared; adding or
  // reordering draws from rng changes the whole level.
  static Level level = [] {
    Level l;
    l.engine = std::make_unique<Engine>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-100.0f, 100.0f), size(0.5f, 4.0f), unit(-1.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
      GameObject* go = GameObject::Create("Cover");
      // Every tenth box, 30 of the 300, is one the mask must reject, which leaves 270 that a ray
      // can hit.
      go->set_layer(i % 10 == 0 ? Layer::IgnoreRaycast : Layer::Default);
      go->transform()->set_position({across(rng), size(rng), across(rng)});
      go->AddComponent<BoxCollider>()->set_size({size(rng), size(rng), size(rng)});
    }
    for (int i = 0; i < 30; ++i) {
      GameObject* go = GameObject::Create("Enemy");
      go->set_layer(kEnemyLayer);
      go->transform()->set_position({across(rng), 1.0f, across(rng)});
      go->AddComponent<Rigidbody>()->set_isKinematic(true);
      go->AddComponent<CapsuleCollider>();
    }
    // Runs the new objects' first frames here, before a benchmark enters its timed loop.
    l.engine->RunFrames(2);
    // A power of two, so the benchmarks can wrap their index with & 1023: query 1024 takes entry 0
    // again.
    for (int i = 0; i < 1024; ++i) {
      // The flattened y keeps rays near the horizontal, and origins within 50 units of the centre
      // start them among the boxes.
      glm::vec3 d{unit(rng), unit(rng) * 0.2f, unit(rng)};
      l.rays.push_back({{across(rng) * 0.5f, 1.5f, across(rng) * 0.5f}, glm::normalize(d)});
      l.blasts.push_back({across(rng), 1.0f, across(rng)});
    }
    return l;
  }();
  return level;
}

void BM_RaycastEngine(benchmark::State& state) {
  Level& level = TheLevel();
  std::size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const Ray& ray = level.rays[i++ & 1023];
    if (Physics::Raycast(ray.origin, ray.direction, kRayLength, kRayMask, hit)) ++hits;
    benchmark::DoNotOptimize(hit);
  }
  // The loop has raised i once per query, so it is the number of rays cast.
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastEngine);

void BM_RaycastBullet(benchmark::State& state) {
  Level& level = TheLevel();
  // Fetched after TheLevel(), which creates the engine and fills this world.
  btDiscreteDynamicsWorld& world = PhysicsWorld::Get().bullet();
  std::size_t i = 0, hits = 0;
  glm::vec3 point, normal;
  float distance = 0;
  const btCollisionObject* object = nullptr;
  for (auto _ : state) {
    const Ray& ray = level.rays[i++ & 1023];
    btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * kRayLength;
    btCollisionWorld::ClosestRayResultCallback query(from, to);
    // All group bits set, so the choice of objects rests on the mask below, matched against each
    // object's own group.
    query.m_collisionFilterGroup = -1;
    query.m_collisionFilterMask = static_cast<int>(kRayMask);
    world.rayTest(from, to, query);
    if (query.hasHit()) {
      ++hits;
      // Copies the result out as plain values, so the baseline also bears the cost of delivering a
      // hit.
      point = {query.m_hitPointWorld.x(), query.m_hitPointWorld.y(), query.m_hitPointWorld.z()};
      normal = {query.m_hitNormalWorld.x(), query.m_hitNormalWorld.y(), query.m_hitNormalWorld.z()};
      // Bullet reports the hit as a fraction of the ray from 0 to 1: 0.25 of a 100 unit ray is 25.
      distance = query.m_closestHitFraction * kRayLength;
      object = query.m_collisionObject;
    }
    benchmark::DoNotOptimize(point);
    benchmark::DoNotOptimize(normal);
    benchmark::DoNotOptimize(distance);
    benchmark::DoNotOptimize(object);
  }
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastBullet);

void BM_OverlapSphereEngine(benchmark::State& state) {
  Level& level = TheLevel();
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    // The result vector is made and freed inside the loop, so its allocation is part of the
    // measured cost.
    std::vector<Collider*> near = Physics::OverlapSphere(level.blasts[i++ & 1023], 5.0f, kRayMask);
    found += near.size();
    benchmark::DoNotOptimize(near);
  }
  // The mean number of colliders per sphere, which shows how much work a query's time covers.
  state.counters["perQuery"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapSphereEngine);

}  // namespace
