#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"

#include <memory>

namespace eng {

// Draws a mesh (a primitive or one from content) with its own material.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  // When set, the mesh is cut to `clip`, a rectangle in the target's pixels
  // (origin bottom-left), so a model shown inside a scrolling list stays
  // inside the list's window.
  bool clipped = false;
  Rect clip;

  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void set_material(const Material& m) { material_ = m; }

  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

 private:
  friend void RegisterRenderComponents();
  Material material_;
};

// A new object in the active scene with a MeshRenderer showing the primitive.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = {});

}  // namespace eng
