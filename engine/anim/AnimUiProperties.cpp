/*
 * Adds a resolver that lets animation curves write one colour channel of an object's graphic. A
 * property it does not handle gives an empty writer, so the lookup can go on to the next resolver.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng {

// "color.r", "color.g", "color.b" and "color.a" of the object's graphic.
void RegisterUiAnimationProperties() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterAnimationProperty([](GameObject& object, const std::string& property) -> PropertyWriter {
    // Six characters of prefix and one channel letter make exactly 7, so "color.a" passes and
    // "color.alpha" does not.
    if (property.size() != 7 || property.compare(0, 6, "color.") != 0) return nullptr;
    float Color::*channel = nullptr;
    switch (property[6]) {
      case 'r': channel = &Color::r; break;
      case 'g': channel = &Color::g; break;
      case 'b': channel = &Color::b; break;
      case 'a': channel = &Color::a; break;
      default: return nullptr;
    }
    Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic) return nullptr;
    Ref<Graphic> handle(graphic);
    // The writer outlives this call, so it checks the handle each time and does nothing once the
    // graphic is gone. It rereads the colour to keep the other three channels.
    return [handle, channel](float v) {
      if (Graphic* g = handle.get()) {
        Color c = g->color();
        c.*channel = v;
        g->set_color(c);
      }
    };
  });
}

}  // namespace eng
