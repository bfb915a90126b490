/*
 * Gives tests components that leave a trace: Probe writes its hooks and methods to a shared
 * journal, and Ticker counts its updates. RegisterTestComponents has to run before JSON that names
 * either is loaded.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace eng::test {

// Every hook appends "<label>.<Hook>" here, so tests can compare whole orders.
inline std::vector<std::string>& Journal() {
  // A static local of an inline function is one object for the whole program, so entries pile up
  // across tests until one clears it.
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public Component {
 public:
  std::string label = "probe";
  int hp = 0;
  float speed = 0;
  glm::vec3 offset{0.0f};
  Ref<GameObject> target;
  Ref<Probe> partner;
  // This and sawPartnerInAwake are results, not settings: neither is registered, so JSON cannot
  // set them.
  int calls = 0;
  bool sawPartnerInAwake = false;

  void Awake() override {
    Journal().push_back(label + ".Awake");
    // Tells whether the reference was already resolved when Awake ran.
    sawPartnerInAwake = static_cast<bool>(partner);
  }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
  void Ping() {
    ++calls;
    Journal().push_back(label + ".Ping");
  }
  void Say(const std::string& text) { Journal().push_back(label + ".Say:" + text); }
};

class Ticker : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

inline void RegisterTestComponents() {
  TypeRegistry::Get()
      .Register<Probe>("Probe")
      .Field("label", &Probe::label)
      .Field("hp", &Probe::hp)
      .Field("speed", &Probe::speed)
      .Field("offset", &Probe::offset)
      .Field("target", &Probe::target)
      .Field("partner", &Probe::partner)
      .Method("Ping", &Probe::Ping)
      .Method("Say", &Probe::Say);
  TypeRegistry::Get().Register<Ticker>("Ticker");
}

}  // namespace eng::test
