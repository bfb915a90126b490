#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class Button;
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace qb {

struct Struct_Weapons;

// The weapon trial offer before a level whose row asks for one (Push_a): a
// weapon the player does not own, or the flak jacket, turning on a
// turntable, taken for a rewarded advert (or free when the level grants it)
// or declined. Either way the overview camera then glides into first person
// and the level starts; the game screen replaces this one. What is taken
// lasts for this level only. Cached for the run; each opening builds the
// offer anew from the current level's row.
class GunPushView : public Form {
 public:
  static constexpr int kArmorOffer = 999;
  static constexpr int kFreeOffset = 1000;
  static constexpr int kArmorPoints = 3;
  static constexpr float kBackDelay = 3.0f;

  eng::Ref<eng::Transform> modelPos;
  eng::Ref<eng::Button> adBtn;
  eng::Ref<eng::Button> backBtn;
  eng::Ref<eng::Button> freeBtn;
  eng::Ref<eng::Text> weaponName;
  eng::Ref<eng::GameObject> weaponObj;
  float delayTime = 0.05f;
  // Degrees the turntable turns each frame.
  glm::vec3 rotateAngle{0.0f, 2.0f, 0.0f};
  const Struct_Weapons* data = nullptr;
  bool isArmor = false;
  bool isFree = false;
  int id = 0;
  // Draws the model after the screen's own pictures, with the interface
  // camera's view; the interface camera itself draws every quad over its
  // meshes, so the backdrop would hide a model it drew.
  eng::Ref<eng::Camera> modelCamera;

  // The base creation step (the darkening backdrop), then the buttons.
  void Awake() override;
  void OnOpen() override;
  void Update() override;
  void LateUpdate() override;

  void InitView();
  void RefreshButton(bool free);
  void DelayOpenBack();
  void FreeEvent();
  void ADClickEvent();
  void BackClickEvent();

 private:
  void OnAdvertResult(RewardAdsResult result);
  void ShowModel(const std::string& path, float scale, const glm::vec3& position);
  void GiveOffer();

  // The glide has been asked for: a second tap must not start it again.
  bool m_Leaving = false;
  // An advert was asked for and has not answered: one at a time.
  bool m_WaitingAdvert = false;
  eng::Ref<eng::Camera> m_InterfaceCamera;
};

}  // namespace qb
