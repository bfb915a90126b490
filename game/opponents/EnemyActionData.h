#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace qb {

enum class EnemyActType { None = 0, SquatDown = 1, HeadOut = 2, Patrol = 3, Swim = 4, RollOut = 5 };
enum class PatrolType { ThreePoint = 0, Loop = 1, PingPong = 2 };
enum class EnemyShowType { Left = 0, Right = 1 };

namespace detail {
template <class R>
struct ActionRecordTraits;
}  // namespace detail

// The behaviour settings a level designer edits on an enemy's spawn point.
// The point keeps one record of each kind; the spawner hands the enemy a
// copy of the one its action type names. Transforms point into the map
// piece (the action point on the rail path, patrol routes), so a copied
// piece's records point into the copy.
struct EnemyActionData {
  EnemyActType actType = EnemyActType::None;
  eng::Ref<eng::Transform> actionPoint;
  float actionTime = 0;
  float loopTime = 0;
  bool grenade = false;
  float grenadeTime = 0;

  virtual ~EnemyActionData() = default;
  virtual std::shared_ptr<EnemyActionData> Clone() const { return std::make_shared<EnemyActionData>(*this); }
  // Points the record's transforms at the copy of a copied piece.
  virtual void RemapRefs(const eng::ObjectRemap& map);

  template <class R, class F>
  static void VisitFields(R& r, F&& f) {
    f("actType", r.actType);
    f("actionPoint", r.actionPoint);
    f("actionTime", r.actionTime);
    f("loopTime", r.loopTime);
    f("grenade", r.grenade);
    f("grenadeTime", r.grenadeTime);
  }
};

struct EnemySquatDownData : EnemyActionData {
  std::shared_ptr<EnemyActionData> Clone() const override { return std::make_shared<EnemySquatDownData>(*this); }
  void RemapRefs(const eng::ObjectRemap& map) override;
};

struct EnemyRollOutData : EnemyActionData {
  std::shared_ptr<EnemyActionData> Clone() const override { return std::make_shared<EnemyRollOutData>(*this); }
  void RemapRefs(const eng::ObjectRemap& map) override;
};

struct EnemyHeadOutData : EnemyActionData {
  EnemyShowType showType = EnemyShowType::Left;

  std::shared_ptr<EnemyActionData> Clone() const override { return std::make_shared<EnemyHeadOutData>(*this); }
  void RemapRefs(const eng::ObjectRemap& map) override;
  template <class R, class F>
  static void VisitFields(R& r, F&& f) {
    EnemyActionData::VisitFields(r, f);
    f("showType", r.showType);
  }
};

struct EnemyPatrolData : EnemyActionData {
  PatrolType patroltype = PatrolType::ThreePoint;
  eng::Ref<eng::Transform> pointA;
  eng::Ref<eng::Transform> pointAtk;
  eng::Ref<eng::Transform> pointB;
  std::vector<eng::Ref<eng::Transform>> pathPoints;
  std::vector<eng::Ref<eng::Transform>> atkPoints;
  float patrolSpeed = 0;

  std::shared_ptr<EnemyActionData> Clone() const override { return std::make_shared<EnemyPatrolData>(*this); }
  void RemapRefs(const eng::ObjectRemap& map) override;
  template <class R, class F>
  static void VisitFields(R& r, F&& f) {
    EnemyActionData::VisitFields(r, f);
    f("patroltype", r.patroltype);
    f("pointA", r.pointA);
    f("pointAtk", r.pointAtk);
    f("pointB", r.pointB);
    f("pathPoints", r.pathPoints);
    f("atkPoints", r.atkPoints);
    f("patrolSpeed", r.patrolSpeed);
  }
};

namespace detail {
// A record in a template is a JSON object of its fields; a key it does not
// have is an error naming the key, and the other keys still load.
template <class R>
struct ActionRecordTraits {
  static bool Load(R& record, const nlohmann::json& j, eng::LoadContext& ctx) {
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      R::VisitFields(record, [&](const char* name, auto& field) {
        if (known || it.key() != name) return;
        known = true;
        using F = std::remove_reference_t<decltype(field)>;
        if (!eng::FieldTraits<F>::Load(field, it.value(), ctx)) ctx.Error(it.key(), "wrong value " + it.value().dump());
      });
      if (!known) ctx.Error(it.key(), "unknown key");
    }
    return true;
  }
  static void Remap(R& record, const eng::ObjectRemap& map) {
    R::VisitFields(record, [&](const char*, auto& field) {
      using F = std::remove_reference_t<decltype(field)>;
      if constexpr (requires { eng::FieldTraits<F>::Remap(field, map); }) eng::FieldTraits<F>::Remap(field, map);
    });
  }
};
}  // namespace detail

inline void EnemyActionData::RemapRefs(const eng::ObjectRemap& map) { detail::ActionRecordTraits<EnemyActionData>::Remap(*this, map); }
inline void EnemySquatDownData::RemapRefs(const eng::ObjectRemap& map) { detail::ActionRecordTraits<EnemySquatDownData>::Remap(*this, map); }
inline void EnemyRollOutData::RemapRefs(const eng::ObjectRemap& map) { detail::ActionRecordTraits<EnemyRollOutData>::Remap(*this, map); }
inline void EnemyHeadOutData::RemapRefs(const eng::ObjectRemap& map) { detail::ActionRecordTraits<EnemyHeadOutData>::Remap(*this, map); }
inline void EnemyPatrolData::RemapRefs(const eng::ObjectRemap& map) { detail::ActionRecordTraits<EnemyPatrolData>::Remap(*this, map); }

}  // namespace qb

namespace eng {
template <>
struct FieldTraits<qb::EnemyActionData> : qb::detail::ActionRecordTraits<qb::EnemyActionData> {};
template <>
struct FieldTraits<qb::EnemySquatDownData> : qb::detail::ActionRecordTraits<qb::EnemySquatDownData> {};
template <>
struct FieldTraits<qb::EnemyRollOutData> : qb::detail::ActionRecordTraits<qb::EnemyRollOutData> {};
template <>
struct FieldTraits<qb::EnemyHeadOutData> : qb::detail::ActionRecordTraits<qb::EnemyHeadOutData> {};
template <>
struct FieldTraits<qb::EnemyPatrolData> : qb::detail::ActionRecordTraits<qb::EnemyPatrolData> {};

// The record an enemy runs on is a copy of its spawn point's; a field of
// this kind reads a plain record and remaps it like the point's own.
template <>
struct FieldTraits<std::shared_ptr<qb::EnemyActionData>> {
  static bool Load(std::shared_ptr<qb::EnemyActionData>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    auto record = std::make_shared<qb::EnemyActionData>();
    if (!FieldTraits<qb::EnemyActionData>::Load(*record, j, ctx)) return false;
    v = std::move(record);
    return true;
  }
  static void Remap(std::shared_ptr<qb::EnemyActionData>& v, const ObjectRemap& map) {
    if (!v) return;
    // A copied component must not share (and remap) the original's record.
    v = v->Clone();
    v->RemapRefs(map);
  }
};
}  // namespace eng
