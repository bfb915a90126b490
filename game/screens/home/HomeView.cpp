/*
 * Runs the home screen as a hub between the player's profile and the rest of the game. Awake does
 * the setup that holds for the screen's life, and OnOpen brings everything that may have changed
 * since the last visit up to date: weapon, level, targets, skin, lighting and texture size. Awake
 * has to come first, since OnOpen relies on the sky colour and screen size it stored. The click
 * handlers then hand control to another form, to the game manager or to the base scene.
 */
#include "game/screens/home/HomeView.h"

#include "game/config/Tables.h"
#include "game/config/WeaponUpData.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/Settings.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/Layers.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Paths.h"
#include "game/core/events/SceneName.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerPrefabs.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "game/screens/home/NewTaskTag.h"
#include "game/screens/sign/SignCalendar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace qb {
namespace {

void PlayButtonSound() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
}

// A layer belongs to a single object and is not inherited, so the whole tree is walked to bring
// each child along with its parent.
void SetLayerRecursively(eng::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

// The template's captions are English; the Chinese build shows its own.
void LocaliseLabels(eng::Transform& root) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Btn_Start/Label", "开始"},         {"Btn_Task/Label", "任务"},          {"Btn_Shop/Label", "商店"},
      {"Btn_Arms/Label", "军械库"},        {"Btn_Base/Label", "基地"},          {"Menu/Btn_Setting/Label", "设置"},
      {"Menu/Btn_Lottery/Label", "抽奖"}, {"Menu/Btn_Close/Label", "关闭"},
  };
  // A path that finds nothing, or an object without a Text, is skipped, so the template may lack
  // some of these labels.
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = root.Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

void Show(eng::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void HomeView::Awake() {
  DirtyNode::Awake();
  LocaliseLabels(*transform());
  if (!rt) MakeRenderTexture(eng::Screen::width(), eng::Screen::height());
  PlayerData& profile = PlayerData::Instance();
  // Skin 0 is granted on each Awake, but weapon 0 only when it is not owned yet. Without that
  // check SetWeaponData would put the starting data back over a weapon the player has already
  // upgraded.
  profile.AddPropCount(PropType::Skin, "1", 0);
  if (!profile.IsHaveWeapon(0)) {
    profile.AddPropCount(PropType::Weapon, "1", 0);
    profile.SetWeaponData(0, WeaponData(1));
    profile.SaveData();
  }
  // Kept for OnOpen, which writes this one colour back to sky, ground and equator whatever has
  // changed them since.
  skyColor = eng::RenderSettings::ambientSkyColor;
  // The home screen is the first screen of every run: the saved volumes
  // hold from here on.
  if (Settings* settings = Settings::Current()) settings->ApplyVolumes();
}

// Camera and image share one texture: what the camera draws is what the image shows. The size is
// stored so that OnOpen can tell when the screen no longer matches it.
void HomeView::MakeRenderTexture(int width, int height) {
  rt = std::make_shared<eng::RenderTexture>(width, height, 24);
  if (eng::Camera* camera = modelCamera.get()) camera->targetTexture = rt;
  if (eng::RawImage* image = img_modelCamera.get()) image->texture = rt;
  screenWidth = width;
  screenHeight = height;
}

void HomeView::OnOpen() {
  // OnClickStart turns the button off, and the screen is cached, so it has to be turned on again
  // at each opening.
  if (eng::Button* start = btn_Start.get()) start->interactable = true;
  PlayerData& profile = PlayerData::Instance();
  if (GameMgr* game = GameMgr::Instance()) {
    if (PlayerController* soldier = game->player.get())
      if (PlayerStatusInfo* status = soldier->my_StatusInfo.get()) {
        status->reward_Gold = 0;
        status->reward_Diamond = 0;
      }
    // Set before ChangeWeaponModel is posted, so that a listener reading it finds the profile's
    // current weapon.
    game->modelWeaponID = profile.my_GameData.NowWeaponId;
  }
  NotificationMgr::Instance().PostNotification(Notifications::ChangeWeaponModel);
  TimeScaleMgr::SetTimeScaleNormal();

  if (eng::Image* pulse = img_Start.get()) {
    eng::Transform* t = pulse->transform();
    // The pulse loops without end, so the one from the last opening must go before a new one
    // starts. The scale is put back to 1 as well, or the new pulse would swing between 1.1 and
    // wherever the old one stopped.
    eng::Tweens::Kill(t);
    t->set_localScale(glm::vec3(1.0f));
    eng::DOScale(t, 1.1f, 0.7f).SetEase(eng::Ease::Flash).SetLoops(-1, eng::LoopType::Yoyo);
  }

  eng::RenderSettings::ambientSkyColor = skyColor;
  eng::RenderSettings::ambientGroundColor = skyColor;
  eng::RenderSettings::ambientEquatorColor = skyColor;

  // The screen was resized since the texture was made. Camera and image let go of the old texture
  // before it is released, so neither is left pointing at a released one, and MakeRenderTexture
  // then gives both the new one.
  if (eng::Screen::width() != screenWidth || eng::Screen::height() != screenHeight) {
    if (eng::Camera* camera = modelCamera.get()) camera->targetTexture.reset();
    if (eng::RawImage* image = img_modelCamera.get()) image->texture.reset();
    if (rt) rt->Release();
    MakeRenderTexture(eng::Screen::width(), eng::Screen::height());
  }

  if (eng::Text* caption = levelText.get()) caption->set_text("LEVEL " + std::to_string(profile.my_GameData.NowLevel));
  if (realMenu) realMenu->SetActive(false);

  // One draw in five keeps whatever music plays.
  const int bgm = eng::Random::Range(0, 5);
  // Draws 0 to 3 pick Main_Bgm_1 to Main_Bgm_4, so a draw of 2 sets Main_Bgm_3. A draw of 4 sets
  // nothing.
  if (bgm < 4)
    if (AudioMgr* audio = AudioMgr::Instance()) audio->SetBgm("Main_Bgm_" + std::to_string(bgm + 1));

  ShowLevelTargets();
  // The skin may have changed in the shop since the screen was last open.
  SetPlayerModel();
}

void HomeView::Start() { ShowSignView(); }

void HomeView::ShowSignView() {
  if (!NeedRefreshSign) return;
  // Cleared before the calendar is asked, so the check runs once whether or not the sign-in form
  // opens.
  NeedRefreshSign = false;
  if (SignCalendar::CheckToday())
    if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::SignView, false, {});
}

void HomeView::Update() {
  Form::Update();
  // Unscaled time keeps the turntable at the same speed whatever the game's time scale is. At 40
  // degrees a second a full turn takes nine seconds.
  if (eng::Transform* root = modelRoot.get())
    root->Rotate({0.0f, turnSpeed * eng::Time::unscaledDeltaTime(), 0.0f});
}

void HomeView::ShowLevelTargets() {
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  // A level number above the count of target rows hides both tags without searching the table.
  if (level > static_cast<int>(Struct_Target::Count())) {
    Show(taskTag1.get(), false);
    Show(taskTag2.get(), false);
    return;
  }
  if (eng::Text* caption = missonLevelText.get()) caption->set_text("Mission " + std::to_string(level));
  // Rebuilt on each call. The pointers are borrowed from rows that Struct_Target::DatasList owns,
  // so they must not be deleted here or used after the table goes.
  datas.clear();
  for (const auto& row : Struct_Target::DatasList)
    if (row && static_cast<int>(row->level) == level) datas.push_back(row.get());
  if (datas.empty()) {
    Show(taskTag1.get(), false);
    Show(taskTag2.get(), false);
  } else if (datas.size() == 1) {
    Show(taskTag1.get(), true);
    if (taskTag1) taskTag1->Init(*datas[0]);
    Show(taskTag2.get(), false);
    if (eng::RectTransform* frame = misson.get()) {
      frame->set_anchoredPosition({0.0f, 250.0f});
      frame->set_sizeDelta({577.0f, 213.0f});
    }
  } else if (datas.size() == 2) {
    Show(taskTag1.get(), true);
    Show(taskTag2.get(), true);
    if (taskTag1) taskTag1->Init(*datas[0]);
    if (taskTag2) taskTag2->Init(*datas[1]);
    // The frame is sized to its tags: 328 high at y 194 for two, against 213 high at y 250 for
    // one. Both cases set both values, since the frame may still have the other layout from an
    // earlier level.
    if (eng::RectTransform* frame = misson.get()) {
      frame->set_anchoredPosition({0.0f, 194.0f});
      frame->set_sizeDelta({577.0f, 328.0f});
    }
  }
}

void HomeView::OnClickStart() {
  // Stops a second tap from starting the game twice. OnOpen turns the button on again.
  if (eng::Button* start = btn_Start.get()) start->interactable = false;
  if (GameMgr* game = GameMgr::Instance()) game->GameStartEvent();
}

void HomeView::OnClickMenu() {
  PlayButtonSound();
  if (realMenu) realMenu->SetActive(true);
}

void HomeView::OnClickCloseMenu() {
  PlayButtonSound();
  if (realMenu) realMenu->SetActive(false);
}

// Shared path for the buttons that leave this screen. The true flag sets it apart from the sign-in
// and coin gift forms, which are pushed with false.
void HomeView::PushWithCloseAll(const char* form) {
  PlayButtonSound();
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(form, true, {});
}

void HomeView::OnClickShop() { PushWithCloseAll(Forms::ShopView); }
void HomeView::OnClickArms() { PushWithCloseAll(Forms::WarehouseView); }
void HomeView::OnClickPrize() { PushWithCloseAll(Forms::TaskView); }
void HomeView::OnClickLottery() { PushWithCloseAll(Forms::LotteryView); }
void HomeView::OnClickSetting() { PushWithCloseAll(Forms::SettingView); }

void HomeView::OnClickBase() {
  PlayButtonSound();
  // The base is a scene and not a form, so it goes through the game manager instead of PushForm.
  if (GameMgr* game = GameMgr::Instance()) game->StartLevel(SceneName::s_BaseScene);
}

void HomeView::OpenCoinGift() {
  PlayButtonSound();
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::GetCoinView, false, {});
}

void HomeView::ShowCoinGift() {
  PlayButtonSound();
  if (eng::Button* gift = coinGiftBtn.get()) gift->interactable = false;
  // Both doors are put back to the closed position first, so the opening can be played again. They
  // then slide apart to x 0.45 and -0.45 over giftDelay seconds, with the gift button off for the
  // same time.
  for (auto [door, to] : {std::pair{leftDoor.get(), 0.45f}, std::pair{rightDoor.get(), -0.45f}}) {
    if (!door) continue;
    door->set_localPosition({0.0f, 0.0f, -0.16f});
    eng::DOLocalMoveX(door, to, giftDelay);
  }
  // The delayed call may fire after the screen is gone, so it captures a Ref to the button, tested
  // before use, and not this.
  eng::Ref<eng::Button> gift = coinGiftBtn;
  eng::DODelayedCall(giftDelay, [gift] {
    if (gift) gift->interactable = true;
  });
}

void HomeView::SetPlayerModel() {
  const int skin = PlayerData::Instance().my_GameData.NowSkinId;
  const Struct_Skin* row =
      skin >= 0 && static_cast<std::size_t>(skin) < Struct_Skin::Count() ? Struct_Skin::Row(static_cast<std::size_t>(skin)) : nullptr;
  // A skin id outside the table returns before anything is touched, so the model already showing
  // stays.
  if (!row) return;
  const std::string path = std::string(Paths::PlayerSkinPath) + row->prefab_name;
  // The old model is only hidden. It stays in modelCacheMap, so going back to that skin needs no
  // new instance.
  if (nowModel) nowModel->SetActive(false);
  // The entry's Ref is tested too: if its object has been destroyed, the model is built anew and
  // the entry replaced below.
  if (auto cached = modelCacheMap.find(path); cached != modelCacheMap.end() && cached->second) {
    cached->second->SetActive(true);
    nowModel = cached->second;
    return;
  }
  eng::GameObject* prefab = LoadPlayerPrefab(path);
  if (!prefab) {
    eng::Log::Error("没有找到预制体" + path);
    // The previous model is already hidden by now, so nowModel is cleared to match: no model is
    // showing.
    nowModel.reset();
    return;
  }
  eng::GameObject* model = eng::Instantiate(prefab, modelRoot ? modelRoot.get() : transform());
  SetLayerRecursively(model->transform(), GameLayer::PlayerModel);
  modelCacheMap[path] = model;
  nowModel = model;
}

}  // namespace qb
