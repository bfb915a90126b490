/*
 * Makes the soldier's components known to the engine's type registry, installs the callbacks
 * through which level, camera and game code reach him, and adds his entry to the engine's summary.
 * RegisterPlayerComponents runs all three steps. The callbacks and the summary keep no pointer to
 * the soldier but look him up when they are called, so they can be installed before a level exists
 * and go on working after the scene changes.
 */
#include "game/player/PlayerComponents.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/kits/AutoMoveComponent.h"
#include "game/level/MapMakeCtrl.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/PathPoint.h"
#include "game/level/ViewCamera.h"
#include "game/player/CameraShake.h"
#include "game/player/LoadSkin.h"
#include "game/player/LoadWeapon.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerModMgr.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/UIAim.h"
#include "game/player/UIAimKit.h"
#include "game/opponents/Transport.h"
#include "game/profile/PlayerData.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Summary.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qb {

namespace {

// Asked every frame by the rain that follows the soldier, so the scene is
// searched only while the level has not named its soldier yet.
PlayerController* FindPlayer() {
  if (PlayerController::HasInstance()) return PlayerController::Instance();
  // PlayerController::Awake writes this reference, so it is empty until the soldier has woken.
  if (GameMgr::HasInstance())
    if (PlayerController* player = GameMgr::Instance()->player.get()) return player;
  // A scene search needs a current world. With none the answer is null, which the callers below
  // test for.
  return eng::World::HasCurrent() ? eng::FindObjectOfType<PlayerController>() : nullptr;
}

// The soldier's side of the level and camera code, which cannot name the
// player's types.
void InstallPlayerHooks() {
  // InitPlayerMovemet takes no argument, so the new map has to be in CurMap before it is called.
  MapMgr::setPlayerMap = [](MapRoot* map) {
    // The search is for the base class RailWalker, which PlayerMovement extends, and does not go
    // through FindPlayer. With no walker in the scene the call has no effect and the map is not
    // remembered for later.
    RailWalker* walker = eng::World::HasCurrent() ? eng::FindObjectOfType<RailWalker>() : nullptr;
    if (!walker) return;
    walker->CurMap = map;
    walker->InitPlayerMovemet();
  };
  MapMgr::playerTransform = []() -> eng::Transform* {
    PlayerController* player = FindPlayer();
    return player ? player->transform() : nullptr;
  };
  // Null means either that there is no soldier or that he has no first-person camera assigned; the
  // caller cannot tell the two apart.
  ViewCamera::defaultPlayerCamera = []() -> eng::Camera* {
    PlayerController* player = FindPlayer();
    return player ? player->playerCamera.get() : nullptr;
  };
  // A switch asked for while there is no soldier is dropped, not kept until one appears.
  ViewCamera::switchView = [](bool firstPerson) {
    if (PlayerController* player = FindPlayer()) player->SwitchView(firstPerson);
  };
  // A level whose row asks for an offer opens the weapon trial screen, which
  // glides in when it is taken or declined; any other glides in at once.
  GameMgr::beginLevel = [](GameMgr& game) {
    MapMgr* maps = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>();
    const Struct_Level* row = maps ? maps->curLevelData() : nullptr;
    const int level = PlayerData::Instance().my_GameData.NowLevel;
    // Levels count from 1 and table rows from 0, so NowLevel 1 reads Row(0). The test for level >=
    // 1 matters because the cast would turn -1 into a huge unsigned index.
    if (!row && level >= 1) row = Struct_Level::Row(static_cast<std::size_t>(level - 1));
    MainFormLayer* main = MainFormLayer::Instance();
    // PushForm stands last in the condition, so the form is opened only when the row asks for it
    // and a form layer exists. If it returns false the code falls through to the glide, and the
    // level still begins.
    if (row && row->Push_a != 0 && main && main->PushForm(Forms::GunPushView, true, {})) {
      // While the game is paused PlayerController::Update returns at its top, so the soldier
      // neither walks nor fires behind the offer screen.
      game.set_IsGamePause(true);
      return;
    }
    ViewCamera* view = ViewCamera::HasInstance() ? ViewCamera::Instance() : eng::FindObjectOfType<ViewCamera>();
    if (view) view->MoveToFirstPersonView();
  };
}

}  // namespace

// The quoted strings are the names the registry knows types, fields and methods by. They are
// independent of the C++ identifiers: renaming a member leaves its string valid, while changing a
// string breaks whatever looks it up, and the compiler cannot warn of that.
void RegisterPlayerComponents() {
  auto& types = eng::TypeRegistry::Get();
  // PlayerController::Awake overwrites the five component references and autoMoveComponent with
  // what it finds on the soldier, so values given to those fields before it runs do not last. The
  // cameras, holders and lists are not looked up there and have to be assigned.
  types.Register<PlayerController>("PlayerController")
      .Field("my_Animation", &PlayerController::my_Animation)
      .Field("my_Movement", &PlayerController::my_Movement)
      .Field("my_StatusInfo", &PlayerController::my_StatusInfo)
      .Field("my_Attack", &PlayerController::my_Attack)
      .Field("my_Skill", &PlayerController::my_Skill)
      .Field("getDamage", &PlayerController::getDamage)
      .Field("needPose", &PlayerController::needPose)
      .Field("playerModel", &PlayerController::playerModel)
      .Field("playerCamera", &PlayerController::playerCamera)
      .Field("poseCamera", &PlayerController::poseCamera)
      .Field("weaponPos", &PlayerController::weaponPos)
      .Field("playerPos", &PlayerController::playerPos)
      .Field("randomTargets", &PlayerController::randomTargets)
      .Field("posLock", &PlayerController::posLock)
      .Field("autoMoveComponent", &PlayerController::autoMoveComponent);
  // PlayerMovement declares no data of its own. The registration is kept in a variable so that
  // RailWalker can add the inherited fields to it.
  auto movement = types.Register<PlayerMovement>("PlayerMovement");
  RailWalker::RegisterFields(movement);
  types.Register<PlayerAnimation>("PlayerAnimation").Field("playerWalk", &PlayerAnimation::playerWalk);
  types.Register<PlayerWalkAudio>("PlayerWalkAudio").Method("PlayWalkAudio", &PlayerWalkAudio::PlayWalkAudio);
  // Besides the fields, three methods are registered so that they can be reached by name.
  types.Register<PlayerStatusInfo>("PlayerStatusInfo")
      .Field("playerCurrentHP", &PlayerStatusInfo::playerCurrentHP)
      .Field("debug", &PlayerStatusInfo::debug)
      .Field("playerMaxHp", &PlayerStatusInfo::playerMaxHp)
      .Field("playerState", &PlayerStatusInfo::playerState)
      .Field("playerAlive", &PlayerStatusInfo::playerAlive)
      .Field("isStopAction", &PlayerStatusInfo::isStopAction)
      .Field("reward_Gold", &PlayerStatusInfo::reward_Gold)
      .Field("reward_Diamond", &PlayerStatusInfo::reward_Diamond)
      .Field("reward_Treasure", &PlayerStatusInfo::reward_Treasure)
      .Field("armorNum", &PlayerStatusInfo::armorNum)
      .Field("backAlive", &PlayerStatusInfo::backAlive)
      .Field("backAliveTime", &PlayerStatusInfo::backAliveTime)
      .Method("PlayerDeath", &PlayerStatusInfo::PlayerDeath)
      .Method("PlayerBackAlive", &PlayerStatusInfo::PlayerBackAlive)
      .Method("GetMedicBox", &PlayerStatusInfo::GetMedicBox);
  RegisterWeaponComponents();
  // These are partly working values: ThirdView looks up anim again, Start can set gameBody, and
  // MoveToTransport replaces curTransport.
  types.Register<PlayerModMgr>("PlayerModMgr")
      .Field("anim", &PlayerModMgr::anim)
      .Field("gameBody", &PlayerModMgr::gameBody)
      .Field("curTransport", &PlayerModMgr::curTransport);
  types.Register<LoadSkin>("LoadSkin")
      .Field("m_Scale", &LoadSkin::m_Scale)
      .Field("skinID", &LoadSkin::skinID)
      .Field("curSkinModel", &LoadSkin::curSkinModel);
  types.Register<LoadWeapon>("LoadWeapon")
      .Field("weaponPos", &LoadWeapon::weaponPos)
      .Field("originalShader", &LoadWeapon::originalShader)
      .Field("mat", &LoadWeapon::mat)
      .Field("curWeapon", &LoadWeapon::curWeapon);
  types.Register<UIAim>("UIAim")
      .Field("aimRectTrs", &UIAim::aimRectTrs)
      .Field("aimPos", &UIAim::aimPos)
      .Field("UIcamera", &UIAim::UIcamera)
      .Field("aimRange", &UIAim::aimRange)
      .Field("targetAim", &UIAim::targetAim)
      .Field("uIAimKit", &UIAim::uIAimKit)
      .Field("isStopAim", &UIAim::isStopAim)
      .Field("playerTouchScreen", &UIAim::playerTouchScreen)
      .Field("lastType", &UIAim::lastType)
      .Field("allowCountAttack", &UIAim::allowCountAttack)
      .Field("moveX", &UIAim::moveX)
      .Field("moveY", &UIAim::moveY)
      .Field("aimSpeed", &UIAim::aimSpeed)
      .Field("curAimPosition", &UIAim::curAimPosition);
  types.Register<UIAimKit>("UIAimKit")
      .Field("left", &UIAimKit::left)
      .Field("right", &UIAimKit::right)
      .Field("up", &UIAimKit::up)
      .Field("down", &UIAimKit::down)
      .Field("my_AimUIArray", &UIAimKit::my_AimUIArray)
      .Field("ease", &UIAimKit::ease)
      .Field("count", &UIAimKit::count)
      .Field("maxCount", &UIAimKit::maxCount)
      .Field("leftAimPos", &UIAimKit::leftAimPos)
      .Field("rightAimPos", &UIAimKit::rightAimPos)
      .Field("upAimPos", &UIAimKit::upAimPos)
      .Field("downAimPos", &UIAimKit::downAimPos)
      .Field("isSendTouchMsg", &UIAimKit::isSendTouchMsg)
      .Field("isSendLeaveMsg", &UIAimKit::isSendLeaveMsg);
  RegisterMapMakeComponents();
  // The hooks are static members, so installing them a second time only assigns the same callbacks
  // again.
  InstallPlayerHooks();
  RegisterPlayerSummary();
}

// The callback runs when the summary asks for it, so it reports the soldier as he is then, not as
// he was at registration.
void RegisterPlayerSummary() {
  eng::Summary::Add("player", []() -> nlohmann::json {
    PlayerController* player = FindPlayer();
    // The declared return type turns nullptr into a JSON null, which lets a reader tell a missing
    // soldier from one whose values are all 0.
    if (!player) return nullptr;
    nlohmann::json out;
    // Each key is written even if its component is missing. The substitutes are 0 or false, but -1
    // for piece and pathIndex, because 0 can be a real index.
    const PlayerStatusInfo* status = player->my_StatusInfo.get();
    // This is the raw state word with its flags combined in one number, not a single state.
    out["state"] = status ? status->playerState : 0;
    out["alive"] = status ? status->playerAlive : false;
    out["health"] = status ? status->playerCurrentHP : 0.0f;
    out["armour"] = status ? status->armorNum : 0;
    out["deaths"] = status ? status->deaths() : 0;
    out["revives"] = status ? status->revives() : 0;
    const PlayerMovement* walk = player->my_Movement.get();
    MapMgr* maps = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>();
    out["piece"] = maps ? maps->curMapIndex : -1;
    out["pathIndex"] = walk ? walk->pathIndex : -1;
    out["points"] = walk ? walk->PointCount() : 0;
    out["allowMove"] = walk ? walk->allowMove : false;
    // There is no stored view mode to read. The answer comes from the weapon holder that
    // SwitchView turns on and off, and it is also false when a parent of that holder is inactive.
    out["firstPerson"] = player->weaponPos && player->weaponPos->gameObject()->activeInHierarchy();
    const glm::vec3 p = player->transform()->position();
    out["position"] = {p.x, p.y, p.z};
    return out;
  });
}

}  // namespace qb
