#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. In screen space the canvas covers the screen (or
// its camera's viewport): with a camera it stands planeDistance in front of
// it and is drawn by it, without one it is drawn over everything in pixel
// coordinates. In world space it is an ordinary object drawn by every camera
// that sees its layer. The scale factor relates UI units to pixels: with
// scaleWithScreenSize it follows the screen against the 1280 × 720 reference,
// matching width (0), height (1) or a blend. A canvas inside another canvas
// is drawn as part of it. Children draw in sibling order, later on top.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  // Used when worldCamera is unset: the enabled camera on an object with this tag.
  std::string cameraTag;
  float planeDistance = 100.0f;
  int sortingOrder = 0;
  bool scaleWithScreenSize = true;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.0f;
  float constantScaleFactor = 1.0f;

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The camera events and conversions go through: null for an overlay.
  Camera* eventCamera() const;
  // Pixels per UI unit on screen (screen-space canvases).
  float scaleFactor() const;
  // The pixel size the canvas covers.
  glm::vec2 pixelSize() const;

  // Sizes and places the root rectangle for the current screen.
  void UpdateRootTransform();

  // Root canvases that are enabled on active objects, in creation order.
  static std::vector<Canvas*> rootCanvases();
  // The same into `out`, which keeps its storage.
  static void rootCanvases(std::vector<Canvas*>& out);
  // Lays out every canvas now (the renderer does it once a frame).
  static void ForceUpdateCanvases();

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;
};

}  // namespace eng
