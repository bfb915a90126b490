/*
 * Publishes the layer as the shared instance from Awake until it is destroyed, and plays the
 * reward fly-in. The fly-in builds one template icon, clones it under the layer, and leaves each
 * clone to its tweens, the last of which destroys it.
 */
#include "game/core/ui/MainFormLayer.h"

#include "game/core/assets/ResourceMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qb {

void MainFormLayer::Awake() {
  FormLayer::Awake();
  instance_ = this;
}

void MainFormLayer::OnDestroy() { Destory(); }

// The check keeps a layer that goes late from clearing the instance of a newer one that has
// already replaced it.
void MainFormLayer::Destory() {
  if (instance_.get() == this) instance_.reset();
}

void MainFormLayer::GetRewardUIEffect(int type, const glm::vec3& startPos, eng::Transform* target,
                                      GetRewardCallback callback) {
  const int count = eng::Random::Range(10, 15);
  const std::string spriteName = type == 1 ? "HomeView_gold" : "Shop_an_02";
  eng::GameObject* temp = eng::GameObject::Create(spriteName);
  temp->set_layer(gameObject()->layer());
  temp->AddComponent<eng::RectTransform>();
  auto* image = temp->AddComponent<eng::Image>();
  // The icons fly over the screens, so they must not catch presses meant for the buttons beneath.
  image->raycastTarget = false;
  if (ResourceMgr* resources = ResourceMgr::Instance()) image->sprite = resources->GetSprite(spriteName);
  image->SetNativeSize();
  // Without a target the icons burst and then fall back to where they started.
  const glm::vec3 end = target ? target->position() : startPos;
  for (int i = count; i > 0; --i) {
    const float delay = eng::Random::Range(0.2f, 0.5f);
    eng::GameObject* icon = eng::Instantiate(temp, transform());
    eng::Transform* t = icon->transform();
    t->set_position(startPos);
    t->set_localScale(glm::vec3(0.0f));
    glm::vec3 burst = startPos;
    burst.x += eng::Random::Range(-1.0f, 1.0f);
    burst.y += eng::Random::Range(-1.0f, 1.0f);
    // Burst and growth run together, and the flight starts when they end. With a delay of 0.3 the
    // icon bursts from 0.3 to 0.8 seconds and flies from 0.8 to 1.8.
    eng::DOMove(t, burst, 0.5f).SetDelay(delay);
    eng::DOScale(t, 1.0f, 0.5f).SetDelay(delay);
    // The last pass's icon tells the caller, whether or not it lands last.
    GetRewardCallback landed = i == 1 ? callback : GetRewardCallback{};
    // The tween ends with the icon, so its callback finds the icon alive.
    eng::DOMove(t, end, 1.0f).SetEase(eng::Ease::OutCubic).SetDelay(delay + 0.5f).OnComplete([icon, landed] {
      if (landed) landed();
      eng::Destroy(icon);
    });
  }
  // The template was only there to be copied; left alive, it would stay in the scene as one more
  // icon.
  eng::Destroy(temp);
}

}  // namespace qb
