/*
 * Builds the two screen layers at start-up and supplies them with screen instances. GetForm looks
 * for a closed cached instance of the template and falls back on CreateForm, which loads,
 * instantiates and caches a new one. Opening is left to the caller; until then the instance still
 * counts as closed, and another GetForm for the same path can return it again.
 */
#include "game/core/ui/FormManager.h"

#include "game/core/assets/ResourceMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/core/ui/UITools.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace qb {
namespace {

// Screen templates come through the asset loader; a scene previewed without
// the boot object still finds the built-in ones.
eng::GameObject* LoadScreenTemplate(const std::string& path) {
  if (ResourceMgr* resources = ResourceMgr::Instance()) return resources->LoadGuiAsset(path);
  return eng::Resources::Load<eng::GameObject>(path);
}

void PlaceUnder(eng::Transform* t, eng::Transform* parent) {
  if (parent) t->SetParent(parent, false);
  // A reused screen may still carry an old position and scale, so both are reset at each placing.
  t->set_localPosition({0.0f, 0.0f, 0.0f});
  t->set_localScale({1.0f, 1.0f, 1.0f});
}

}  // namespace

void FormManager::Awake() {
  // By leaving here a second manager makes no layers, and its GetLayer returns null for every key.
  if (FormManager* existing = Instance(); existing && existing != this) return;
  SelfRegistered<FormManager>::Awake();
  m_FormRoot = eng::GameObject::Find("FormRoot");
  if (!m_FormRoot) {
    eng::Log::Error("there is no root here!");
    return;
  }
  CreateLayer<MainFormLayer>("MainFormLayer", kMainLayer);
  CreateLayer<TipsFormLayer>("TipsFormLayer", kTipsLayer);
}

template <class L>
void FormManager::CreateLayer(const char* name, int key) {
  // Layers hang under the manager's own object; m_FormRoot serves only as the fallback parent in
  // GetForm.
  eng::GameObject* go = eng::GameObject::Create(name, transform());
  go->set_layer(gameObject()->layer());
  auto* rect = go->AddComponent<eng::RectTransform>();
  rect->set_localPosition({0.0f, 0.0f, 0.0f});
  rect->set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  rect->set_localScale({1.0f, 1.0f, 1.0f});
  UITools::FillRectTransform(rect);
  m_FormStacks[key] = go->AddComponent<L>();
}

FormLayer* FormManager::GetLayer(int key) const {
  auto it = m_FormStacks.find(key);
  return it == m_FormStacks.end() ? nullptr : it->second.get();
}

Form* FormManager::GetForm(const std::string& path, eng::GameObject* parent) {
  // Must come first, because the loop below uses each entry without a null check.
  std::erase_if(m_CacheForms, [](const eng::Ref<Form>& f) { return !f; });
  Form* form = nullptr;
  for (const auto& cached : m_CacheForms) {
    // A template gets a second instance only when it is asked for while all its earlier ones are
    // open.
    if (cached->m_PrefabName == path && cached->IsClose()) {
      form = cached.get();
      break;
    }
  }
  if (!form) form = CreateForm(path, parent);
  if (!form) return nullptr;
  // With no parent given, CreateForm leaves a new screen unparented, and this puts it under the
  // root.
  eng::GameObject* under = parent ? parent : m_FormRoot.get();
  PlaceUnder(form->transform(), under ? under->transform() : nullptr);
  return form;
}

Form* FormManager::CreateForm(const std::string& path, eng::GameObject* parent) {
  eng::GameObject* prefab = LoadScreenTemplate(path);
  if (!prefab) {
    eng::Log::Info("Form prefab is null: " + path);
    return nullptr;
  }
  eng::GameObject* instance = eng::Instantiate(prefab, parent ? parent->transform() : nullptr);
  Form* form = instance ? instance->GetComponent<Form>() : nullptr;
  if (!form) {
    eng::Log::Info("Instantiate Form fail!: " + path);
    // Nothing else refers to this copy, so it would stay in the scene if it were not destroyed
    // here.
    if (instance) eng::Destroy(instance);
    return nullptr;
  }
  eng::Transform* t = instance->transform();
  t->set_localScale({1.0f, 1.0f, 1.0f});
  t->set_localPosition({0.0f, 0.0f, 0.0f});
  t->set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The path is the key by which GetForm and FormLayer's template check recognise a cached screen.
  form->m_PrefabName = path;
  m_CacheForms.emplace_back(form);
  return form;
}

}  // namespace qb
