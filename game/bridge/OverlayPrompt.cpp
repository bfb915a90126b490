/*
 * Draws advert and purchase requests as an overlay and reports how each one ended. ShowAdvert and
 * AskPurchase store the two possible answers in onEnd_ and onCancel_ and build the overlay; root_
 * being set marks a request as showing. Buttons, and Update for an advert that ran out, pass one
 * answer to Finish, which clears everything before calling it. Update has to be called regularly,
 * or the countdown stands still and the advert never ends by itself.
 */
#include "game/bridge/OverlayPrompt.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace qb {
namespace {

// Anchors {0, 0} to {1, 1} with a zero size fill the parent; both anchors at 0.5 make position and
// size count from its centre. A null parent makes a root object.
eng::GameObject* MakeRect(eng::GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 position, glm::vec2 size) {
  eng::GameObject* go = eng::GameObject::Create(name, parent ? parent->transform() : nullptr);
  go->set_layer(eng::Layer::UI);
  auto* rect = go->AddComponent<eng::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->set_anchoredPosition(position);
  rect->set_sizeDelta(size);
  return go;
}

eng::Text* AddText(eng::GameObject* go, const std::string& text, int size) {
  auto* label = go->AddComponent<eng::Text>();
  label->set_text(text);
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->set_color(eng::Color::White());
  // On a button the label lies over the image that has to receive the tap.
  label->raycastTarget = false;
  return label;
}

std::shared_ptr<eng::Sprite> AtlasSprite(const char* name) {
  return eng::Resources::Load<eng::Sprite>(std::string("Atlas_UI_US/") + name);
}

}  // namespace

OverlayPrompt::~OverlayPrompt() {
  // A request still showing is dropped without an answer. The overlay has to go too, because its
  // buttons hold a pointer to this prompt.
  if (eng::GameObject* root = root_.get()) eng::Destroy(root);
}

eng::GameObject* OverlayPrompt::BuildOverlay(const std::string& title) {
  eng::GameObject* root = MakeRect(nullptr, "DesktopOverlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The request outlives a scene change, so its answer is not lost with the old scene.
  eng::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = 1000;
  canvas->matchWidthOrHeight = 0.5f;
  // The backdrop swallows every tap meant for the screens below.
  eng::GameObject* backdrop = MakeRect(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* shade = backdrop->AddComponent<eng::Image>();
  shade->set_color(eng::Color(0.03f, 0.04f, 0.08f, 0.94f));
  eng::GameObject* heading = MakeRect(root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {900, 90});
  AddText(heading, title, 48);
  return root;
}

void OverlayPrompt::AddButton(eng::GameObject* parent, const std::string& name, const std::string& label,
                              const char* sprite, float x, float y, std::function<void()> onClick) {
  eng::GameObject* go = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {220, 96});
  auto* image = go->AddComponent<eng::Image>();
  image->sprite = AtlasSprite(sprite);
  image->type = eng::ImageType::Sliced;
  auto* button = go->AddComponent<eng::Button>();
  button->targetGraphic = image;
  // The prompt's buttons call back for as long as they exist.
  button->onClick.AddListener(std::move(onClick)).Detach();
  eng::GameObject* text = MakeRect(go, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  AddText(text, label, 34);
}

void OverlayPrompt::ShowAdvert(AdvertKind kind, double seconds, std::function<void()> onWatched,
                               std::function<void()> onClosedEarly) {
  if (root_) {
    if (onClosedEarly) onClosedEarly();
    return;
  }
  advert_ = true;
  onEnd_ = std::move(onWatched);
  onCancel_ = std::move(onClosedEarly);
  // A fixed end time keeps the countdown right however unevenly Update is called.
  endsAt_ = eng::Time::realtimeSinceStartup() + seconds;
  eng::GameObject* root = BuildOverlay(kind == AdvertKind::Rewarded ? "Advert: watch to the end for the reward" : "Advert");
  root_ = root;
  eng::GameObject* counter = MakeRect(root, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 70});
  countdown_ = AddText(counter, "", 40);
  AddButton(root, "Close", "Close", "Common_Button_Grey", 0, -140, [this] { Finish(onCancel_); });
  // Fills the empty counter at once. With zero or negative seconds this already ends the advert as
  // watched, inside the call.
  Update();
}

void OverlayPrompt::AskPurchase(const std::string& productId, std::function<void()> onYes, std::function<void()> onNo) {
  if (root_) {
    if (onNo) onNo();
    return;
  }
  // Left true from an earlier advert, this would let Update compare against the old endsAt_ and,
  // once that had passed, answer yes to the purchase.
  advert_ = false;
  onEnd_ = std::move(onYes);
  onCancel_ = std::move(onNo);
  eng::GameObject* root = BuildOverlay("Buy " + productId + "?");
  root_ = root;
  eng::GameObject* note = MakeRect(root, "Note", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {900, 60});
  AddText(note, "A test purchase: nothing is charged.", 30);
  AddButton(root, "Buy", "Buy", "Common_Button_Green", -140, -120, [this] { Finish(onEnd_); });
  AddButton(root, "Cancel", "Cancel", "Common_Button_Grey", 140, -120, [this] { Finish(onCancel_); });
}

void OverlayPrompt::Update() {
  if (!root_ || !advert_) return;
  double left = endsAt_ - eng::Time::realtimeSinceStartup();
  if (left <= 0) {
    Finish(onEnd_);
    return;
  }
  // Rounding up shows 4.2 seconds as "5 s", and the last second stays at "1 s" until Finish runs.
  if (eng::Text* text = countdown_.get()) text->set_text(std::to_string(static_cast<int>(std::ceil(left))) + " s");
}

bool OverlayPrompt::Press(const std::string& button) {
  eng::GameObject* root = root_.get();
  if (!root) return false;
  eng::Transform* t = root->transform()->Find(button);
  // A name such as "Title" finds an object without a Button, so it counts as not pressed, like an
  // unknown name.
  eng::Button* b = t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
  if (!b || !b->IsInteractable()) return false;
  b->onClick.Invoke();
  return true;
}

// The answer is taken by value because callers pass onEnd_ or onCancel_ itself, and both are
// cleared before the call; a reference would be empty by then.
void OverlayPrompt::Finish(std::function<void()> answer) {
  // The answer may start the next request, so the overlay goes first.
  if (eng::GameObject* root = root_.get()) eng::Destroy(root);
  root_.reset();
  countdown_.reset();
  onEnd_ = nullptr;
  onCancel_ = nullptr;
  if (answer) answer();
}

}  // namespace qb
