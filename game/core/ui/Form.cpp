/*
 * Switches one screen between open and closed. Open and Close test m_IsClosed first, so a repeated
 * call does nothing, and each changes the object's active state before its hook runs. SafeClose
 * goes through the layer, so the stack and the screen change together.
 */
#include "game/core/ui/Form.h"

#include "game/core/ui/FormLayer.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace qb {

void Form::Awake() {
  DirtyNode::Awake();
  auto* image = gameObject()->AddComponent<eng::RawImage>();
  image->set_color(eng::Color(0.0f, 0.0f, 0.0f, 0.9f));
  auto* button = gameObject()->AddComponent<eng::Button>();
  button->targetGraphic = image;
  m_EventImg = image;
  m_EventButton = button;
  m_BlockTouchListener = button->onClick.AddListener([this] { OnBlockTouchEvent(); });
}

FormLayer* Form::Layer() const { return m_FormLayer.get(); }

void Form::Open() {
  if (!m_IsClosed) return;
  gameObject()->SetActive(true);
  // Cleared before OnOpen, so the hook already sees an open screen.
  m_IsClosed = false;
  // Screens are flat UI; the level's distance fog would grey them out.
  eng::RenderSettings::fog = false;
  OnOpen();
}

void Form::OnOpen() { Reset(true); }

void Form::Close() {
  if (m_IsClosed) return;
  gameObject()->SetActive(false);
  OnClose();
  // Set after OnClose, so a push made inside the hook cannot be given this instance.
  m_IsClosed = true;
}

bool Form::SafeClose() {
  FormLayer* layer = m_FormLayer.get();
  if (!layer || layer->TopForm() != this) return false;
  layer->PopForm();
  return true;
}

}  // namespace qb
