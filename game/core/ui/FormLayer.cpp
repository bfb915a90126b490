/*
 * Keeps a stack of screens and moves them on and off it. A push by name checks the registration,
 * the current top and the template, then takes an instance from FormManager and passes it to the
 * other PushForm, which parents it, puts it at the front and opens it. Popping and closing remove
 * the entry first, then close the screen and clear its layer link. Entries can go empty when a
 * screen is destroyed, so these calls prune before they use them.
 */
#include "game/core/ui/FormLayer.h"

#include "game/core/assets/ResourceMgr.h"
#include "game/core/ui/FormManager.h"
#include "game/core/ui/UITools.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace qb {
namespace {

// Matches the game object's name, which a push by name sets, so a screen whose object is renamed
// later is no longer found.
bool Carries(const Form* form, const std::string& formName) { return form && form->gameObject()->name() == formName; }

enum class Usable { Yes, NoTemplate, NotAForm };

// Whether the manager can hand out a screen of this template: one was made
// before, or the template loads and carries a Form. Asked before anything is
// closed, so a screen that cannot come never empties the stack.
Usable CanMake(const FormManager& manager, const std::string& path) {
  // An open instance counts too, since it shows that the template can be made.
  for (const auto& cached : manager.m_CacheForms)
    if (cached && cached->m_PrefabName == path) return Usable::Yes;
  eng::GameObject* prefab = nullptr;
  if (ResourceMgr* resources = ResourceMgr::Instance())
    prefab = resources->LoadGuiAsset(path);
  else
    prefab = eng::Resources::Load<eng::GameObject>(path);
  if (!prefab) return Usable::NoTemplate;
  return prefab->GetComponent<Form>() ? Usable::Yes : Usable::NotAForm;
}

}  // namespace

void FormLayer::Prune() {
  std::erase_if(m_Forms, [](const eng::Ref<Form>& f) { return !f; });
}

void FormLayer::RegisterForm(const std::string& formName, const std::string& path) {
  m_RegisterForms.emplace(formName, path);
}

Form* FormLayer::PushForm(const std::string& formName, bool closeAll, FormParams params) {
  auto registered = m_RegisterForms.find(formName);
  if (registered == m_RegisterForms.end()) return nullptr;
  // The open top is handed back as it is: not reopened, its params kept.
  if (IsTopForm(formName)) return TopForm();
  FormManager* manager = FormManager::Instance();
  if (!manager) return nullptr;
  // One warning for a push that cannot happen: the loader's, when it gave one.
  const int warningsBefore = eng::Log::WarningCount();
  if (Usable usable = CanMake(*manager, registered->second); usable != Usable::Yes) {
    const std::string line = (usable == Usable::NoTemplate ? "Form prefab is null: " : "Instantiate Form fail!: ") +
                             registered->second;
    if (eng::Log::WarningCount() == warningsBefore)
      eng::Log::Warning(line);
    else
      eng::Log::Info(line);
    return nullptr;
  }
  // This can also close an instance of the same template lower in the stack, which GetForm then
  // reuses instead of making another.
  if (closeAll) PopAllForms();
  Form* form = manager->GetForm(registered->second, gameObject());
  if (!form) return nullptr;
  // Two registered names may share one path, so an instance is renamed at each push, before it
  // opens and its hooks look names up.
  form->gameObject()->set_name(formName);
  form->m_FormName = formName;
  PushForm(form, std::move(params));
  return form;
}

void FormLayer::PushForm(Form* form, FormParams params) {
  // An open screen is refused because it is already on a stack; a second entry would outlive its
  // first pop.
  if (!form || !form->IsClose()) return;
  Prune();
  // Params and layer are set before Open, so OnOpen can use both.
  form->m_Params = std::move(params);
  form->m_FormLayer = this;
  eng::Transform* t = form->transform();
  t->SetParent(transform(), false);
  // Keeps the child order in step with the stack: the newest screen is the last child.
  t->SetAsLastSibling();
  UITools::FillRectTransform(dynamic_cast<eng::RectTransform*>(t));
  m_Forms.insert(m_Forms.begin(), eng::Ref<Form>(form));
  form->Open();
}

Form* FormLayer::PopForm() {
  Prune();
  if (m_Forms.empty()) return nullptr;
  Form* form = m_Forms.front().get();
  // Removed before Close, so a hook that asks for the top gets the screen below.
  m_Forms.erase(m_Forms.begin());
  form->Close();
  form->m_FormLayer.reset();
  // Close runs hooks that may destroy other screens, so empty entries are dropped again before
  // front() is used.
  Prune();
  if (!m_Forms.empty()) {
    // The screen below is not reopened, so Open does not switch the fog off for it.
    eng::RenderSettings::fog = false;
    m_Forms.front()->OnPopToTop();
  }
  return form;
}

Form* FormLayer::CloseForm(const std::string& formName, const FormParams&) {
  Prune();
  auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [&](const eng::Ref<Form>& f) { return Carries(f.get(), formName); });
  if (it == m_Forms.end()) return nullptr;
  Form* form = it->get();
  m_Forms.erase(it);
  form->Close();
  form->m_FormLayer.reset();
  return nullptr;
}

// Unlike a pop, this sends no OnPopToTop, even when the closed screen was the top.
Form* FormLayer::CloseForm(Form* form) {
  if (!form) return nullptr;
  Prune();
  auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [&](const eng::Ref<Form>& f) { return f.get() == form; });
  if (it == m_Forms.end()) return nullptr;
  m_Forms.erase(it);
  form->Close();
  form->m_FormLayer.reset();
  return nullptr;
}

bool FormLayer::IsTopForm(const std::string& formName) const {
  Form* top = TopForm();
  return top && Carries(top, formName) && !top->IsClose();
}

Form* FormLayer::TopForm() const {
  // A const method cannot prune, so empty entries are skipped instead.
  for (const auto& f : m_Forms)
    if (f) return f.get();
  return nullptr;
}

bool FormLayer::IsFormActive(const std::string& formName) const {
  return std::any_of(m_Forms.begin(), m_Forms.end(), [&](const eng::Ref<Form>& f) {
    return Carries(f.get(), formName) && f->gameObject()->activeSelf();
  });
}

Form* FormLayer::GetForm(const std::string& formName) const {
  for (const auto& f : m_Forms)
    if (Carries(f.get(), formName)) return f.get();
  return nullptr;
}

void FormLayer::PopAllForms() {
  while (PopForm()) {
  }
}

void FormLayer::PopAllFormUntil(const std::string& formName) {
  // If no screen carries the name, the whole stack is popped.
  while (!IsTopForm(formName) && PopForm()) {
  }
}

void FormLayer::SwitchForm(const std::string& formName) {
  // Pops before PushForm makes its checks, whereas closeAll pops after them.
  PopAllForms();
  PushForm(formName, false, {});
}

void FormLayer::ClearAllForms() {
  PopAllForms();
  m_Forms.clear();
}

std::vector<std::string> FormLayer::FormNames() const {
  std::vector<std::string> names;
  // Index 0 is the top, so the walk runs backwards: pushing A, B, C stores C, B, A and returns A,
  // B, C.
  for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
    if (*it) names.push_back((*it)->gameObject()->name());
  return names;
}

}  // namespace qb
