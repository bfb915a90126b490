#include "game/core/ui/FormLayer.h"

#include "game/core/ui/FormManager.h"
#include "game/core/ui/UITools.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace qb {
namespace {

bool Carries(const Form* form, const std::string& formName) { return form && form->gameObject()->name() == formName; }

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
  if (closeAll) PopAllForms();
  FormManager* manager = FormManager::Instance();
  Form* form = manager ? manager->GetForm(registered->second, gameObject()) : nullptr;
  if (!form) return nullptr;
  form->gameObject()->set_name(formName);
  form->m_FormName = formName;
  PushForm(form, std::move(params));
  return form;
}

void FormLayer::PushForm(Form* form, FormParams params) {
  if (!form || !form->IsClose()) return;
  Prune();
  form->m_Params = std::move(params);
  form->m_FormLayer = this;
  eng::Transform* t = form->transform();
  t->SetParent(transform(), false);
  t->SetAsLastSibling();
  UITools::FillRectTransform(dynamic_cast<eng::RectTransform*>(t));
  m_Forms.insert(m_Forms.begin(), eng::Ref<Form>(form));
  form->Open();
}

Form* FormLayer::PopForm() {
  Prune();
  if (m_Forms.empty()) return nullptr;
  Form* form = m_Forms.front().get();
  m_Forms.erase(m_Forms.begin());
  form->Close();
  form->m_FormLayer.reset();
  Prune();
  if (!m_Forms.empty()) {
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
  while (!IsTopForm(formName) && PopForm()) {
  }
}

void FormLayer::SwitchForm(const std::string& formName) {
  PopAllForms();
  PushForm(formName, false, {});
}

void FormLayer::ClearAllForms() {
  PopAllForms();
  m_Forms.clear();
}

std::vector<std::string> FormLayer::FormNames() const {
  std::vector<std::string> names;
  for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
    if (*it) names.push_back((*it)->gameObject()->name());
  return names;
}

}  // namespace qb
