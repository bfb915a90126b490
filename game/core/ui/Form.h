#pragma once

#include "game/core/events/Boxed.h"
#include "game/core/ui/DirtyNode.h"

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class RawImage;
}  // namespace eng

namespace qb {

class FormLayer;

// What an opener hands a screen: read in OnOpen, kept until the next push.
using FormParams = std::vector<Boxed>;

// One screen of the game, made from a template and cached for the whole run.
// It alternates between open (active, on a layer's stack) and closed
// (inactive, waiting to be reused). Screens override the On... hooks; the
// layer calls Open and Close.
class Form : public DirtyNode {
 public:
  // The full-size backdrop added by the base creation step, and its button.
  eng::Ref<eng::RawImage> m_EventImg;
  eng::Ref<eng::Button> m_EventButton;
  eng::Ref<FormLayer> m_FormLayer;
  bool m_IsClosed = true;
  FormParams m_Params;
  std::string m_FormName;
  std::string m_PrefabName;
  // The backdrop's click listener, so a screen can take it off again.
  eng::Subscription m_BlockTouchListener;

  FormLayer* Layer() const;
  bool IsClose() const { return m_IsClosed; }
  const FormParams& Params() const { return m_Params; }
  const std::string& FormName() const { return m_FormName; }
  const std::string& PrefabName() const { return m_PrefabName; }

  // The base creation step: a black, nearly opaque backdrop over the whole
  // screen that darkens what is below and swallows taps. Screens without a
  // backdrop override Awake and call DirtyNode::Awake instead.
  void Awake() override;
  virtual void OnBlockTouchEvent() {}
  virtual void Open();
  // Default: refresh at once, so OnReset runs at every opening.
  virtual void OnOpen();
  // The screen above this one was popped and this one is the top again.
  virtual void OnPopToTop() {}
  virtual void Close();
  virtual void OnClose() {}

  // Pops this screen if it is the top of its layer; false (and nothing) otherwise.
  bool SafeClose();
};

}  // namespace qb
