#pragma once

#include "game/core/ui/FormLayer.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>

namespace eng {
class Text;
}

namespace qb {

// The layer drawn above the main one: the purchase wait, the tips screen
// and the one-line toast ("Prefabs/UI/TipItem"). One toast at a time; a
// toast asked for while another is fading is dropped, not queued.
class TipsFormLayer : public FormLayer {
 public:
  static TipsFormLayer* Instance() { return instance_.get(); }

  eng::Ref<eng::Text> m_Text;
  eng::Tween tipsTween;

  void Awake() override;
  // Lifts the layer in front of the main one and makes the toast.
  void Start() override;
  void OnDestroy() override;
  void Destory();

  void Init();
  void ShowTips(const std::string& info);
  // A null text is ignored.
  void ShowTips(const char* info);
  // type 1: gold, otherwise diamonds.
  void NotEnoughMoney(int type);

 private:
  static inline eng::Ref<TipsFormLayer> instance_;
};

}  // namespace qb
