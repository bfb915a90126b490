/*
 * Runs one balloon from tap to prize. A free tap and a successful advert both end in Pop, which
 * locks the field, marks the balloon selected and plays the burst; Complete then pays through
 * GetGift and tells the group to move on. popping_ spans the time between Pop and Complete and
 * makes the payment happen once, whichever of the animation's end or OnDisable comes first.
 * GetGift draws evenly over the entries of the level's balloon row, and a weapon prize is also
 * shown as a model fitted into its display.
 */
#include "game/screens/gift/GiftBallItem.h"

#include "game/bridge/ADMgr.h"
#include "game/config/CsvCells.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Layers.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/core/services/AudioMgr.h"
#include "game/kits/ConverTool.h"
#include "game/profile/PlayerData.h"
#include "game/screens/gift/GiftTally.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

namespace qb {
namespace {

constexpr const char* kIdlePrefix = "eff_qiqiu_";
constexpr const char* kPopPrefix = "eff_qiqiu_posui_";
// The share of the weapon display's width and height a model may fill (the
// weapon's name takes the bottom of it).
constexpr glm::vec2 kWeaponRoom{0.85f, 0.5f};

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(const eng::Ref<eng::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

bool Shown(const eng::Ref<eng::Button>& button) { return button && button->gameObject()->activeSelf(); }

void SetInteractable(const eng::Ref<eng::Button>& button, bool on) {
  if (button) button->interactable = on;
}

// The balloon row of the level being won (NowLevel rises only when the win
// screen is left).
const Struct_BalloonGift* BalloonRow() {
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  // Levels count from 1: level 5 reads row 4, whose gift_id names the balloon row. Outside the
  // table there is no row, and GetGift then pays nothing.
  if (level < 1 || static_cast<std::size_t>(level) > Struct_Level::Count()) return nullptr;
  const Struct_Level* row = Struct_Level::Row(static_cast<std::size_t>(level - 1));
  return row ? Struct_BalloonGift::Row(row->gift_id) : nullptr;
}

// "x,y,z" as three numbers; a part that does not parse reads 0 (the table
// check names such cells).
glm::vec3 Triple(const std::string& text) {
  // "1,2" gives (1, 2, 0), and parts beyond the third are ignored.
  const std::vector<std::string> parts = SplitList(text, ',');
  glm::vec3 out{0.0f};
  for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) out[static_cast<int>(i)] = ParseFloat(parts[i]);
  return out;
}

eng::GameObject* LoadTemplate(const std::string& path) {
  if (ResourceMgr* resources = ResourceMgr::Instance()) return resources->LoadPrefabAsset(path);
  return eng::Resources::Load<eng::GameObject>(path);
}

// Sets the whole subtree, since a model's meshes may sit on child objects.
void SetLayer(eng::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (eng::Transform* child : t->children()) SetLayer(child, layer);
}

// The weapon models have their pivots at the grip and differ in length, so
// the display centres each on gift_position and shrinks one that would
// stick out of its panel below gift_scale.
void PlaceInDisplay(eng::Transform& model, eng::Transform& display, float scale, const glm::vec3& position) {
  // Measured at scale 1 and at the origin, so the bounds below can simply be multiplied by the
  // final scale. The model's rotation must already be set, because it changes the extent.
  model.set_localScale(glm::vec3(1.0f));
  model.set_localPosition(glm::vec3(0.0f));
  // Starts as an inverted box that the first corner replaces. If no mesh is found it stays
  // inverted, and the model keeps the scale it was given and is not centred.
  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (eng::MeshRenderer* part : model.gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    if (!part->mesh) continue;
    const glm::vec3 a = part->mesh->boundsMin, b = part->mesh->boundsMax;
    // The three bits of corner choose low or high on each axis: corner 5 is binary 101 and takes
    // b.x, a.y, b.z. All eight are needed because a rotated box can reach its extreme at any of
    // them.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
      // Goes through world space into the display's space, so the parts' own offsets and rotations
      // are counted.
      const glm::vec3 at = display.InverseTransformPoint(part->transform()->TransformPoint(p));
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
  }
  glm::vec3 centre(0.0f);
  if (low.x <= high.x) {
    centre = (low + high) * 0.5f;
    auto* box = display.gameObject()->GetComponent<eng::RectTransform>();
    // A 200 by 100 display leaves 170 by 50 for the model. One measuring 340 by 50 at scale 1 is
    // then held to a scale of 0.5 by its width. A display without a RectTransform counts as 1 by
    // 1.
    const glm::vec2 room = kWeaponRoom * (box ? box->rect().size() : glm::vec2(1.0f));
    const glm::vec2 size{high.x - low.x, high.y - low.y};
    // min can only shrink the model; the zero test keeps a flat one from dividing by zero.
    if (size.x > 0) scale = std::min(scale, room.x / size.x);
    if (size.y > 0) scale = std::min(scale, room.y / size.y);
  }
  model.set_localScale(glm::vec3(scale));
  // The centre moves with the scale, so the scaled offset is taken off: centre 2, scale 0.5 and
  // position 10 give 9, and the centre lands on 9 + 1 = 10.
  model.set_localPosition(position - centre * scale);
}

}  // namespace

// Puts back everything a pop changes, so a copy starts fresh whatever state its template was in.
// The advert button is hidden but left interactable, ready for ShowADBtn.
void GiftBallItem::InitItemInfo(const std::string& numb) {
  selected = false;
  advertPending_ = false;
  popping_ = false;
  SetShown(btn_GiftBall, true);
  SetInteractable(btn_GiftBall, true);
  SetShown(btn_ADGet, false);
  SetInteractable(btn_ADGet, true);
  SetShown(gift_Diamond, false);
  SetShown(gift_Gold, false);
  SetShown(gift_Weapon, false);
  balloonName = kIdlePrefix + numb;
  balloonBoomName = kPopPrefix + numb;
  if (eng::SkeletonGraphic* anim = balloonAnim.get()) {
    anim->ClearTrack(0);
    anim->SetAnimation(0, balloonName, true);
  }
}

void GiftBallItem::OnClickGiftBall() {
  // Popped already, or its buttons are locked while another one pops.
  if (selected || !btn_GiftBall || !btn_GiftBall->interactable) return;
  Pop();
}

void GiftBallItem::Pop() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Balloon");
  NotificationMgr::Instance().PostNotification(Notifications::LockAllBtn);
  // From here on the lock, unlock and advert calls pass this balloon by.
  selected = true;
  popping_ = true;
  eng::SkeletonGraphic* anim = balloonAnim.get();
  // A hidden balloon (an advert answered after the screen went) plays nothing.
  std::shared_ptr<eng::TrackEntry> entry =
      anim && gameObject()->activeInHierarchy() ? anim->SetAnimation(0, balloonBoomName, false) : nullptr;
  if (!entry) {
    // No pop to watch: the prize must not depend on an animation asset.
    eng::TrackEntry none;
    Complete(none);
    return;
  }
  // The callback may come after the balloon is destroyed, so it holds a checked reference and not
  // a bare this.
  eng::Ref<GiftBallItem> self(this);
  entry->onComplete = [self](eng::TrackEntry& done) {
    if (self) self->Complete(done);
  };
}

void GiftBallItem::OnClickADGet() {
  if (selected || advertPending_ || !btn_ADGet || !btn_ADGet->interactable) return;
  TrackOther("42");
  // Set before asking: the bridge may answer before the call returns.
  advertPending_ = true;
  // A refused request brings no answer, so the flag is released here.
  if (!AskRewardAdvert(this, &GiftBallItem::OnAdvertResult)) advertPending_ = false;
}

void GiftBallItem::OnAdvertResult(RewardAdsResult result) {
  advertPending_ = false;
  TrackOther("43");
  // A failed advert leaves the balloon whole and its button usable for another try.
  if (result != RewardAdsResult::SUCCESS || selected) return;
  if (ADMgr* ads = ADMgr::Instance()) ads->StartCDCount(ADType::Interstitial);
  TrackOther("44");
  SetShown(btn_ADGet, false);
  Pop();
}

void GiftBallItem::LockBtn() {
  if (selected) return;
  SetInteractable(btn_GiftBall, false);
  SetInteractable(btn_ADGet, false);
}

// Only one way to open a balloon is live at a time: if the advert button is shown, the free tap
// stays off.
void GiftBallItem::UnlockBtn() {
  if (selected) return;
  SetInteractable(btn_ADGet, true);
  SetInteractable(btn_GiftBall, !Shown(btn_ADGet));
}

void GiftBallItem::ShowADBtn() {
  if (selected) return;
  SetInteractable(btn_GiftBall, false);
  SetShown(btn_ADGet, true);
}

// Disabling a balloon that is idle or already paid does nothing.
void GiftBallItem::OnDisable() {
  if (!popping_) return;
  eng::TrackEntry none;
  Complete(none);
}

void GiftBallItem::Complete(eng::TrackEntry&) {
  // Paid once: the pop's end and the screen's closing may both come.
  if (!popping_) return;
  // Cleared before paying, so a second call arriving during the payment or the notifications
  // returns at the check above.
  popping_ = false;
  SetShown(btn_GiftBall, false);
  GetGift();
  NotificationMgr& bus = NotificationMgr::Instance();
  // The choice goes out before the unlock, because UnlockBtn looks at whether the advert button is
  // shown. The other way round, the free tap would be switched on first.
  bus.PostNotification(Notifications::ChooseGiftBall);
  bus.PostNotification(Notifications::UnlockAllBtn);
}

void GiftBallItem::SelectGift(const std::string& gift, std::vector<std::string>& value) {
  value.clear();
  if (gift.empty()) return;
  value = SplitList(gift, ',');
}

void GiftBallItem::ShowPrize(const eng::Ref<eng::GameObject>& display, const std::string& caption) {
  if (!display) return;
  display->SetActive(true);
  if (auto* label = display->GetComponentInChildren<eng::Text>(true)) label->set_text(caption);
}

// Draws one entry from the three lists laid end to end, so a column's chance is its share of the
// entries. With 3 gold, 2 diamond and 1 weapon entries, r from 0 to 2 is gold, 3 and 4 are
// diamonds and 5 is the weapon.
void GiftBallItem::GetGift() {
  const Struct_BalloonGift* row = BalloonRow();
  // A missing row has been logged by the table.
  if (!row) return;
  std::vector<std::string> gold, diamond, weapon;
  SelectGift(row->gift_gold, gold);
  SelectGift(row->gift_diamond, diamond);
  SelectGift(row->gift_weapon, weapon);
  const int total = static_cast<int>(gold.size() + diamond.size() + weapon.size());
  // Stops before the draw, which needs at least one entry.
  if (total == 0) {
    eng::Log::Error(std::string(Struct_BalloonGift::kFile) + ": gift_gold, gift_diamond and gift_weapon of row " +
                    std::to_string(row->gift_id) + " are all empty");
    return;
  }
  PlayerData& profile = PlayerData::Instance();
  GiftTally& tally = GiftTally::Get();
  ++tally.balloons;
  const int goldCount = static_cast<int>(gold.size());
  const int diamondCount = static_cast<int>(diamond.size());
  const int r = eng::Random::Range(0, total);
  if (r < goldCount) {
    ShowPrize(gift_Gold, ConverTool::ToK(gold[static_cast<std::size_t>(r)]));
    if (profile.AddPropCount(PropType::Gold, gold[static_cast<std::size_t>(r)]))
      tally.gold += static_cast<std::int64_t>(ParseUInt64(gold[static_cast<std::size_t>(r)]));
  } else if (r < goldCount + diamondCount) {
    // Takes the gold entries off the draw to index this list: r = 4 after 3 gold entries is
    // diamond entry 1.
    const std::string& amount = diamond[static_cast<std::size_t>(r - goldCount)];
    ShowPrize(gift_Diamond, amount);
    if (profile.AddPropCount(PropType::Diamond, amount)) tally.diamond += static_cast<std::int64_t>(ParseUInt64(amount));
  } else {
    GameMgr* game = GameMgr::Instance();
    // getGun records that a weapon has been paid; while it is set, a weapon draw pays diamonds
    // instead.
    if (game && game->getGun) {
      ShowPrize(gift_Diamond, std::to_string(kSecondWeaponDiamonds));
      profile.AddPropCount(PropType::Diamond, std::to_string(kSecondWeaponDiamonds));
      tally.diamond += kSecondWeaponDiamonds;
    } else {
      const int id = LoadWaponModel(gold, diamond, weapon, r);
      // An unknown weapon grants nothing and leaves getGun as it was, so a later draw can still
      // give one.
      if (id >= 0) {
        if (game) game->getGun = true;
        profile.AddPropCount(PropType::Weapon, "1", id);
        ++tally.weapons;
      }
    }
  }
  profile.SaveData();
}

int GiftBallItem::LoadWaponModel(const std::vector<std::string>& gold, const std::vector<std::string>& diamond,
                                 const std::vector<std::string>& weapon, int result) {
  // With 3 gold and 2 diamond entries, result 5 is weapon entry 0. The arithmetic is unsigned, so
  // a result below the weapon range wraps to a huge index and is turned away by the next check.
  const std::size_t index = static_cast<std::size_t>(result) - gold.size() - diamond.size();
  if (index >= weapon.size()) return -1;
  const std::string& id = weapon[index];
  const Struct_Weapons* data = Struct_Weapons::GetStruct("weapon_id", id);
  if (!data) {
    eng::Log::Error(std::string(Struct_BalloonGift::kFile) + ": gift_weapon " + id + " is no weapon_id of " +
                    Struct_Weapons::kFile);
    return -1;
  }
  ShowPrize(gift_Weapon, data->weapon_name);
  if (weaponModel) eng::Destroy(weaponModel.get());
  weaponModel = nullptr;
  const std::string path = std::string(Paths::WeaponPath) + data->prefab_name;
  eng::GameObject* original = gift_Weapon ? LoadTemplate(path) : nullptr;
  // A missing prefab costs only the picture: the id is still returned and the weapon still paid.
  if (gift_Weapon && !original) eng::Log::Error("没有找到预制体" + path);
  if (eng::GameObject* model = original ? eng::Instantiate(original, gift_Weapon->transform()) : nullptr) {
    eng::Transform* t = model->transform();
    // The weapon-preview layer: the gift screen's model camera draws it over
    // the balloons' pictures.
    SetLayer(t, GameLayer::Model);
    // The table gives degrees. The rotation has to come before PlaceInDisplay, which measures the
    // model as turned.
    t->set_localRotation(glm::quat(glm::radians(Triple(data->gift_roration))));
    PlaceInDisplay(*t, *gift_Weapon->transform(), data->gift_scale, Triple(data->gift_position));
    // Looks on the model itself first, then among its children. The animator is switched off so
    // that it cannot move the model out of the placement just worked out.
    eng::Animator* animator = model->GetComponent<eng::Animator>();
    if (!animator) animator = model->GetComponentInChildren<eng::Animator>(true);
    if (animator) animator->set_enabled(false);
    weaponModel = model;
  }
  return static_cast<int>(data->weapon_id);
}

}  // namespace qb
