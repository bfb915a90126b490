/*
 * Publishes the tips layer as the shared instance and runs its one-line toast. Start makes the
 * toast's text once and hides it; ShowTips then reuses that text for each message. The tween
 * handle doubles as the busy flag, set when a fade starts and cleared when it completes.
 */
#include "game/core/ui/TipsFormLayer.h"

#include "game/core/assets/ResourceMgr.h"

#include "engine/assets/Resources.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

constexpr const char* kTipItemPath = "Prefabs/UI/TipItem";

}  // namespace

void TipsFormLayer::Awake() {
  FormLayer::Awake();
  instance_ = this;
}

void TipsFormLayer::Start() {
  if (auto* rect = dynamic_cast<eng::RectTransform*>(transform())) rect->set_anchoredPosition3D({0.0f, 0.0f, 3000.0f});
  Init();
}

void TipsFormLayer::OnDestroy() { Destory(); }

void TipsFormLayer::Destory() {
  if (instance_.get() == this) instance_.reset();
}

void TipsFormLayer::Init() {
  ResourceMgr* resources = ResourceMgr::Instance();
  // Without a resource manager the prefab is loaded straight from the engine, so the toast does
  // not depend on the manager being up.
  eng::GameObject* prefab =
      resources ? resources->LoadPrefabAsset(kTipItemPath) : eng::Resources::Load<eng::GameObject>(kTipItemPath);
  // If the prefab or its text cannot be had, m_Text stays empty and ShowTips does nothing.
  if (!prefab) return;
  eng::GameObject* item = eng::Instantiate(prefab, transform());
  if (!item) return;
  m_Text = item->GetComponentInChildren<eng::Text>(true);
  if (eng::Text* text = m_Text.get()) text->gameObject()->SetActive(false);
}

void TipsFormLayer::ShowTips(const char* info) {
  if (info) ShowTips(std::string(info));
}

void TipsFormLayer::ShowTips(const std::string& info) {
  eng::Text* text = m_Text.get();
  if (!text || tipsTween) return;
  text->set_text(info);
  text->gameObject()->SetActive(true);
  // The previous fade left the text at zero alpha, so without this a second toast would be
  // invisible.
  text->set_color(eng::Color::White());
  // The fade ends with the text, so its callback finds the text alive.
  tipsTween = eng::DOFade(text, 0.0f, 1.0f).SetDelay(0.2f).OnComplete([this, text] {
    text->gameObject()->SetActive(false);
    // An empty handle lets the next toast in. Until then, 0.2 seconds of waiting plus 1 second of
    // fading, new ones are refused.
    tipsTween = eng::Tween();
  });
}

void TipsFormLayer::NotEnoughMoney(int type) {
  ShowTips(std::string("Not have enough ") + (type == 1 ? "gold" : "diamonds"));
}

}  // namespace qb
