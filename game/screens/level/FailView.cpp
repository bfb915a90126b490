/*
 * Presents a lost level and leads on to the next attempt. OnOpen raises the failure count kept in
 * GameMgr and uses it to choose between a hint and the offer to skip the level. A skip goes
 * through a rewarded advert, whose answer arrives in OnSkipAdvert, while advertPending_ holds back
 * both buttons. Both ways out open a view and then start the game scene, and only a skip changes
 * the saved level.
 */
#include "game/screens/level/FailView.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "game/bridge/ADMgr.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/SceneName.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace qb {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (text) text->set_text(value);
}

// The template's captions are English; the Chinese build shows its own.
void LocaliseLabels(eng::Transform& root) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Title/Text", "任务失败"},
      {"NormalTips/Text", "瞄准头部：爆头一击毙命。"},
      {"Btn_ADSkip/Label", "跳过本关"},
      {"Btn_Next/Label", "继续"},
  };
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = root.Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

}  // namespace

void FailView::Awake() {
  DirtyNode::Awake();
  LocaliseLabels(*transform());
}

void FailView::OnOpen() {
  SetText(failTip, "");
  SetShown(normalTips, false);
  advertPending_ = false;
  GameMgr* game = GameMgr::Instance();
  // Counts this failure before the test below: the first and second openings show a hint, the
  // third reaches kSkipAfterFailures and offers the skip. Without a GameMgr it counts as a first
  // failure.
  const int failures = game ? ++game->failCount : 1;
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  if (failures < kSkipAfterFailures) {
    SetShown(Btn_ADSkip, false);
    const bool hostage = game && game->failType == FailType::PlayerKillHostage;
    SetText(failTip, hostage ? "Don't kill the hostages" : "Kill the enemy before he shoots!");
    SetShown(normalTips, true);
  } else {
    SetShown(normalTips, false);
    SetShown(Btn_ADSkip, true);
    SetText(failTip, "Do you want to skip this level?");
    // Strictly greater, so the interstitial is first asked for on level 4, and only in this branch
    // with the skip offer.
    if (level > kInterstitialAfterLevel)
      if (ADMgr* ads = ADMgr::Instance()) ads->DoShowInterstitialAd();
  }
  TimeScaleMgr::SetTimeScaleNormal();
  if (AudioMgr* audio = AudioMgr::Instance()) {
    audio->PauseBgm();
    audio->Play("Lose");
  }
  const std::string caption = "LEVEL " + std::to_string(level);
  SetText(text_level, caption);
  SetText(text_levelShadow, caption);
  SetShown(btn_Next, true);
  TrackOther("9");
  TrackOther("6");
}

void FailView::OnClickADSkipLevel() {
  if (advertPending_) return;
  TrackOther("10");
  TrackOther("7");
  // A second tap while the advert runs would skip two levels.
  advertPending_ = true;
  // The flag is set before asking, so an answer delivered inside the call can still clear it. A
  // false return clears it here, or both buttons would stay dead.
  if (!AskRewardAdvert(this, &FailView::OnSkipAdvert)) advertPending_ = false;
}

// Clears the flag for any result, so after a failed advert the player can try again or continue.
// Only SUCCESS goes on to skip the level.
void FailView::OnSkipAdvert(RewardAdsResult result) {
  advertPending_ = false;
  if (result != RewardAdsResult::SUCCESS) return;
  if (ADMgr* ads = ADMgr::Instance()) ads->StartCDCount(ADType::Interstitial);
  TrackOther("8");
  PlayerData& profile = PlayerData::Instance();
  // The level is raised and saved before StartLevel, so the new start already sees it: a skip on
  // level 5 starts level 6.
  profile.my_GameData.NowLevel += 1;
  profile.SaveData();
  if (GameMgr* game = GameMgr::Instance()) {
    game->OpenGameView();
    game->StartLevel(SceneName::s_GameScene);
  }
}

// Leaves NowLevel alone, so the player comes home to the level just lost.
void FailView::OnClickNext() {
  if (advertPending_) return;
  if (GameMgr* game = GameMgr::Instance()) {
    game->OpenHomeView();
    game->StartLevel(SceneName::s_GameScene);
  }
}

}  // namespace qb
