#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Color.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Camera;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
class Text;
class Transform;
}  // namespace eng

namespace qb {

class NewTaskTag;
struct Struct_Target;

// The home screen, from which every other screen is reached: the start
// button, the menu, the level caption and targets, the gift box, and the
// soldier's skin turning on a turntable, drawn by its own camera into a
// render texture that a raw image shows. Made on the first GameInit and
// cached for the run like every screen; its texture and model cache live
// as long as it does.
class HomeView : public Form {
 public:
  eng::Ref<eng::Button> btn_Start;
  eng::Ref<eng::Image> img_Start;
  eng::Ref<eng::Transform> leftDoor;
  eng::Ref<eng::Transform> rightDoor;
  eng::Ref<eng::Button> coinGiftBtn;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::GameObject> realMenu;
  eng::Ref<eng::Camera> modelCamera;
  eng::Ref<eng::RawImage> img_modelCamera;
  eng::Ref<eng::Transform> modelRoot;
  std::shared_ptr<eng::RenderTexture> rt;
  int screenWidth = 0;
  int screenHeight = 0;
  eng::Color skyColor;
  float giftDelay = 0.8f;
  std::map<std::string, eng::Ref<eng::GameObject>> modelCacheMap;
  eng::Ref<eng::GameObject> nowModel;
  eng::Ref<NewTaskTag> taskTag1;
  eng::Ref<NewTaskTag> taskTag2;
  eng::Ref<eng::RectTransform> misson;
  eng::Ref<eng::Text> missonLevelText;
  std::vector<const Struct_Target*> datas;
  // The sign-in check is still to run: once, when the screen first shows.
  bool NeedRefreshSign = true;
  // Degrees a second the turntable turns the skin model.
  float turnSpeed = 40.0f;

  // No backdrop: the level's overview camera shows behind the home screen.
  // Makes the render texture, hands out the default skin and weapon, and
  // keeps the scene's sky colour.
  void Awake() override;
  void OnOpen() override;
  void Start() override;
  void Update() override;

  void OnClickStart();
  void OnClickMenu();
  void OnClickCloseMenu();
  void OnClickShop();
  void OnClickArms();
  void OnClickBase();
  void OnClickPrize();
  void OnClickLottery();
  void OnClickSetting();
  void OpenCoinGift();
  void ShowCoinGift();
  void SetPlayerModel();
  // Opens the sign-in over this screen when today's reward is unclaimed.
  void ShowSignView();

  // The level targets of the current level on the two tags.
  void ShowLevelTargets();

 private:
  void MakeRenderTexture(int width, int height);
  void PushWithCloseAll(const char* form);
};

}  // namespace qb
