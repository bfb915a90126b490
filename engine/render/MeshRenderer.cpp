/*
 * Keeps each mesh renderer in the render registry from enabling until disabling or destruction,
 * and builds scene objects that show a primitive.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Registry.h"

namespace eng {

void MeshRenderer::OnEnable() { Registry<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { Registry<MeshRenderer>::Remove(this); }
MeshRenderer::~MeshRenderer() { Registry<MeshRenderer>::Remove(this); }

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name) {
  auto mesh = Mesh::Primitive(type);
  // An empty name falls back to the mesh's own.
  GameObject* go = GameObject::Create(name.empty() ? mesh->name : name);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  return go;
}

}  // namespace eng
