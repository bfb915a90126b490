#pragma once

#include "game/core/events/Singleton.h"
#include "game/core/ui/Form.h"
#include "game/core/ui/FormLayer.h"

#include "engine/core/Object.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace qb {

// Owns the two screen layers and every screen instance ever made. It sits
// in the UI canvas of the boot scene and lives for the whole run; screens
// are made from their templates on first use and reused once closed, never
// destroyed.
class FormManager : public SelfRegistered<FormManager> {
 public:
  static constexpr int kMainLayer = 1;
  static constexpr int kTipsLayer = 2;

  eng::Ref<eng::GameObject> m_FormRoot;
  std::vector<eng::Ref<Form>> m_CacheForms;
  std::map<int, eng::Ref<FormLayer>> m_FormStacks;

  // A second manager stays inert; the first finds "FormRoot" and makes the
  // main layer, then the tips layer (drawn above it).
  void Awake() override;

  // The first closed instance of the template, else a new one; placed under
  // parent (FormRoot when null). Null when the template cannot be made.
  Form* GetForm(const std::string& path, eng::GameObject* parent);
  Form* CreateForm(const std::string& path, eng::GameObject* parent);

  FormLayer* GetLayer(int key) const;

 private:
  template <class L>
  void CreateLayer(const char* name, int key);
};

}  // namespace qb
