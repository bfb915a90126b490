/*
 * Deals the end-of-level shop's cards at each opening and reports the win when the player leaves.
 * Awake collects the card components once, and the order in which they are found becomes the slot
 * number used afterwards. InitView then gathers the unowned weapon rows, sorts them, and gives
 * each slot either a row or a diamond pack. Rows drawn from a longer list are taken off it as they
 * are dealt, so no row lands on two cards. The row pointers are borrowed from the shop table,
 * which keeps ownership.
 */
#include "game/screens/endshop/EndShopView.h"

#include "game/config/Tables.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/ui/ModelCamera.h"
#include "game/profile/PlayerData.h"
#include "game/screens/endshop/EndShopItem.h"
#include "game/screens/endshop/EndShopTally.h"
#include "game/screens/home/UICurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace qb {
namespace {

constexpr int kWeaponProp = static_cast<int>(PropType::Weapon);
// The model camera stands this far beyond the models and draws what lies
// behind it, so the level's distance fog leaves the models alone.

// 100 or 50 diamonds, with equal chance.
int DiamondOffer() { return eng::Random::Range(0, 2) == 0 ? 100 : 50; }

// The count is stored as text. Text that is no number, or one too large for 64 bits, makes stoll
// throw and counts as a balance of 0.
std::int64_t Diamonds() {
  try {
    return std::stoll(PlayerData::Instance().GetPropCount(PropType::Diamond));
  } catch (...) {
    return 0;
  }
}

// The template's captions are English; the Chinese build shows its own.
void LocaliseLabels(eng::Transform& root) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  std::vector<std::pair<std::string, const char*>> labels = {
      {"Title/Text", "商店"}, {"Title/Shadow", "商店"}, {"Btn_Back/Label", "继续"}};
  for (int i = 0; i < EndShopView::kItemCount; ++i) {
    const std::string item = "Content/Item" + std::to_string(i);
    labels.emplace_back(item + "/Btn_AD/Label", "免费");
  }
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = root.Find(path);
    // A path the template lacks, or one without a Text, is skipped and the other captions are
    // still set.
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

}  // namespace

void EndShopView::Awake() {
  Form::Awake();
  if (eng::RawImage* blocker = m_EventImg.get()) {
    eng::Color c = blocker->color();
    c.a = 0;
    blocker->set_color(c);
  }
  LocaliseLabels(*transform());
  items.clear();
  if (content) {
    for (EndShopItem* item : content->gameObject()->GetComponentsInChildren<EndShopItem>(true)) {
      item->currency = currency;
      items.emplace_back(item);
    }
  }
  // A wrong count is only logged: Item answers null for a missing slot and InitView passes over
  // it.
  if (items.size() != kItemCount)
    eng::Log::Error("EndShopView: " + std::to_string(items.size()) + " items under content, expected " +
                    std::to_string(kItemCount));
  m_CurrencyBar = GetComponentInChildren<UICurrency>(true);
  if (backBtn) Keep(backBtn->onClick.AddListener([this] { BackEvent(); }));
}

void EndShopView::OnOpen() {
  Form::OnOpen();
  // The screen is reused between openings, so without this reset the back button would stay dead
  // after the first visit.
  m_Leaving = false;
  ++EndShopTally::Get().opened;
  InitView();
  if (m_CurrencyBar) m_CurrencyBar->Refresh();
}

EndShopItem* EndShopView::Item(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[index].get() : nullptr;
}

bool EndShopView::InitWeaponList() {
  randomList.clear();
  const PlayerData& profile = PlayerData::Instance();
  for (const auto& row : Struct_Shop::DatasList) {
    if (static_cast<int>(row->prop_id) == kWeaponProp && !profile.IsHaveWeapon(static_cast<int>(row->config_id)))
      randomList.push_back(row.get());
  }
  return !randomList.empty();
}

void EndShopView::SortByPrice() {
  std::stable_sort(randomList.begin(), randomList.end(),
                   [](const Struct_Shop* a, const Struct_Shop* b) { return a->cash_price < b->cash_price; });
}

// Needs index below the list's size. The remaining rows keep their order, so the front is still
// the cheapest one left.
const Struct_Shop* EndShopView::Take(std::size_t index) {
  const Struct_Shop* row = randomList[index];
  randomList.erase(randomList.begin() + static_cast<std::ptrdiff_t>(index));
  return row;
}

// Needs a non-empty list, since the upper bound of the draw is exclusive.
const Struct_Shop* EndShopView::TakeRandom() {
  return Take(static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(randomList.size()))));
}

void EndShopView::InitView() {
  auto weapon = [this](int index, const Struct_Shop* row) {
    if (EndShopItem* item = Item(index)) item->InitItem(*row);
  };
  auto diamonds = [this](int index) {
    const int num = DiamondOffer();
    if (EndShopItem* item = Item(index)) item->InitItem(num);
  };
  const bool any = InitWeaponList();
  SortByPrice();
  // With every weapon owned, the three slots each roll their own diamond amount.
  if (!any) {
    for (int i = 0; i < kItemCount; ++i) diamonds(i);
  } else if (randomList.size() > 2 && Diamonds() < static_cast<std::int64_t>(randomList.front()->price)) {
    // Out of reach: the cheapest goes in the middle, where the eye lands.
    weapon(1, Take(0));
    // Drawn after the cheapest row has left the list, so the random card cannot repeat it.
    weapon(0, TakeRandom());
    diamonds(2);
  } else if (randomList.size() > 2) {
    // Three or more rows and the cheapest within reach: it goes in slot 2, then two random draws
    // fill the others. With exactly three rows the list shrinks 3, 2, 1, so each draw still finds
    // one.
    weapon(2, Take(0));
    weapon(1, TakeRandom());
    weapon(0, TakeRandom());
  } else {
    // One or two rows: weapons fill from slot 0, cheapest first, and diamonds take the rest. Two
    // rows give weapons in slots 0 and 1 and diamonds in slot 2.
    const int offered = static_cast<int>(randomList.size());
    for (int i = 0; i < offered; ++i) weapon(i, randomList[i]);
    for (int i = offered; i < kItemCount; ++i) diamonds(i);
  }
}

void EndShopView::BackEvent() {
  if (m_Leaving) return;
  m_Leaving = true;
  NotificationMgr::Instance().PostNotification(Notifications::GameWin);
}

void EndShopView::LateUpdate() { FollowInterfaceCamera(modelCamera.get(), m_InterfaceCamera, content.get()); }

}  // namespace qb
