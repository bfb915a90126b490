/*
 * Draws the magazine as cartridge icons driven by three notifications: one builds the icons, one
 * hides an icon per shot and one starts a reload. The icons sit in Mgz in display order. curIndex
 * marks the icon the next shot hides and runs from the end towards 0, while a reload brings icons
 * back in Update from index 0 upwards. InitMgz has to run first, since shots and reloads change no
 * icon while Mgz is empty.
 */
#include "game/screens/level/UIMgz.h"

#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace qb {
namespace {

constexpr int kMaxRounds = 60;
// Up to this many rounds all icons share the first grid.
constexpr int kOneGridRounds = 30;

}  // namespace

void UIMgz::OnEnable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::InitMgz, {this, &UIMgz::OnInitMgz}, eng::Lifetime::WhileEnabled);
  bus.RegisterNotification(Notifications::GetWeaponFire, {this, &UIMgz::OnWeaponFire}, eng::Lifetime::WhileEnabled);
  bus.RegisterNotification(Notifications::SetMagazine, {this, &UIMgz::OnSetMagazine}, eng::Lifetime::WhileEnabled);
}

void UIMgz::OnDisable() {
  ClearMgz();
}

void UIMgz::ClearMgz() {
  for (const auto& icon : Mgz)
    if (icon) eng::Destroy(icon.get());
  Mgz.clear();
  curIndex = 0;
  reloading_ = false;
}

void UIMgz::OnInitMgz(NotificationArgs* args) {
  if (!args || args->ParamCount() == 0) return;
  const Boxed& size = args->Params[0];
  if (size.Is<std::uint32_t>())
    InitMgz(static_cast<std::int32_t>(size.As<std::uint32_t>()));
  else
    InitMgz(size.As<std::int32_t>());
}

void UIMgz::InitMgz(std::int32_t size) {
  ClearMgz();
  maxCount = size;
  if (size <= 0 || size > kMaxRounds) {
    eng::Log::Error("子弹数量错误(<=0)");
    return;
  }
  if (!img_Bullet) return;
  for (int i = 0; i < size; ++i) {
    // A size of 40 puts icons 0 to 19 in the first grid and 20 to 39 in the second; a grid that is
    // not set falls back to this object's own transform.
    eng::Transform* grid = size <= kOneGridRounds || i < size / 2 ? gridGroup_Mgz1.get() : gridGroup_Mgz2.get();
    eng::GameObject* icon = eng::Instantiate(img_Bullet.get(), grid ? grid : transform());
    icon->SetActive(true);
    Mgz.emplace_back(icon);
  }
  curIndex = size - 1;
}

void UIMgz::OnWeaponFire(NotificationArgs*) { GetWeaponFire(); }

void UIMgz::GetWeaponFire() {
  if (curIndex < 0 || curIndex >= static_cast<int>(Mgz.size())) return;
  if (Mgz[curIndex]) Mgz[curIndex]->SetActive(false);
  // Stays at 0 after the last round, so a further shot hides the same icon again and the index
  // does not go negative.
  if (curIndex != 0) --curIndex;
}

void UIMgz::OnSetMagazine(NotificationArgs* args) { ChangeMgz(args ? args->Param<float>(0) : 0.0f); }

void UIMgz::ChangeMgz(float reloadTime) {
  // A negative time starts no reload; a time of 0 brings the whole row back in the next Update.
  reloading_ = !Mgz.empty() && reloadTime >= 0;
  reloadStart_ = eng::Time::realtimeSinceStartup();
  reloadTime_ = reloadTime;
  reloadShown_ = 0;
  curIndex = maxCount - 1;
}

void UIMgz::Update() {
  if (!reloading_) return;
  const int n = static_cast<int>(Mgz.size());
  const double now = eng::Time::realtimeSinceStartup();
  // Icon k is due at reloadStart_ + reloadTime_ / n * (k + 1), so 30 icons over 1.5 s come 0.05 s
  // apart. The loop catches up when one long frame covers several icons.
  while (reloadShown_ < n &&
         reloadStart_ + reloadTime_ / static_cast<float>(n) * static_cast<float>(reloadShown_ + 1) <= now) {
    if (const auto& icon = Mgz[reloadShown_]) icon->SetActive(true);
    ++reloadShown_;
  }
  if (reloadShown_ >= n) reloading_ = false;
}

int UIMgz::ShownCount() const {
  int shown = 0;
  for (const auto& icon : Mgz)
    if (icon && icon->activeSelf()) ++shown;
  return shown;
}

}  // namespace qb
