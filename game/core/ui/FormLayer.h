#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <map>
#include <string>
#include <vector>

namespace qb {

// One stack of screens drawn over the layer's rectangle. The top of the
// stack is m_Forms[0]; screens below the top stay open and visible, popping
// only closes the top. Screens are opened by registered name; the instance
// comes from FormManager's cache.
class FormLayer : public eng::Component {
 public:
  std::vector<eng::Ref<Form>> m_Forms;
  std::map<std::string, std::string> m_RegisterForms;

  void Awake() override {}

  // A name that is already registered keeps its first path.
  void RegisterForm(const std::string& formName, const std::string& path);

  // Opens the named screen on top (see the .cpp for the steps); null when
  // the name is not registered here or no instance can be made.
  Form* PushForm(const std::string& formName, bool closeAll, FormParams params);
  virtual void PushForm(Form* form, FormParams params);
  // Closes the first screen from the top carrying that name; the new top is
  // not told. Always null.
  virtual Form* CloseForm(const std::string& formName, const FormParams& params);
  virtual Form* CloseForm(Form* form);
  // Closes and removes the top and tells the new top; the removed screen, or null.
  virtual Form* PopForm();

  bool IsTopForm(const std::string& formName) const;
  Form* TopForm() const;
  bool IsFormActive(const std::string& formName) const;
  Form* GetForm(const std::string& formName) const;
  void PopAllForms();
  void PopAllFormUntil(const std::string& formName);
  void SwitchForm(const std::string& formName);
  void ClearAllForms();

  // The open screens' names, bottom of the stack first (the summary's order).
  std::vector<std::string> FormNames() const;

 protected:
  // Forgets entries whose screen object was destroyed.
  void Prune();
};

}  // namespace qb
