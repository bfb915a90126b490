#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

class GiftBallGroup;

// The gift-balloon screen a won level opens instead of the win screen when
// the soldier shot a treasure. The player pops balloons for prizes; the next
// button, shown after a few seconds, clears the level's treasure count and
// brings the win screen back. Cached for the run; every opening starts a
// fresh field and allows one weapon again.
class GiftView : public Form {
 public:
  static constexpr float kNextDelay = 3.0f;

  eng::Ref<eng::GameObject> btn_next;
  eng::Ref<GiftBallGroup> ballGroup;
  // Draws the prize weapons over the screen's pictures, with the interface
  // camera's view (that camera draws every quad over its own meshes).
  eng::Ref<eng::Camera> modelCamera;

  // No backdrop of the form's own: the template darkens the level itself.
  void Awake() override;
  void OnOpen() override;
  void LateUpdate() override;

  void ShowBtnNext();
  void OnClickNext();

 private:
  eng::Ref<eng::Camera> m_InterfaceCamera;
};

}  // namespace qb
