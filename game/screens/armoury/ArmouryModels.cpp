/*
 * Turns captions, triples and table paths into what the armoury shows, and floats into panel text.
 * PlaceModel copies a loaded template under the caller's parent, sets its transform and passes it
 * to SetLayerDeep; callers feed it positions and angles from ParseTriple. The functions keep no
 * state between calls.
 */
#include "game/screens/armoury/ArmouryModels.h"

#include "game/core/assets/LocalizationMgr.h"
#include "game/core/assets/ResourceMgr.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qb {

void LocaliseLabels(eng::Transform& root, std::initializer_list<std::pair<const char*, const char*>> chinese) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  for (const auto& [path, caption] : chinese) {
    eng::Transform* found = root.Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

glm::vec3 ParseTriple(const std::string& text) {
  glm::vec3 out(0.0f);
  std::stringstream parts(text);
  std::string part;
  // Parts past the third are ignored, and a short text leaves the rest at 0: "1,2" gives (1, 2,
  // 0).
  for (int k = 0; k < 3 && std::getline(parts, part, ','); ++k) {
    char* end = nullptr;
    const float v = std::strtof(part.c_str(), &end);
    // strtof leaves end at the start when it reads no number, and it accepts "inf" and "nan",
    // which must not reach a transform.
    out[k] = end != part.c_str() && std::isfinite(v) ? v : 0.0f;
  }
  return out;
}

void SetLayerDeep(eng::Transform* object, int layer) {
  object->gameObject()->set_layer(layer);
  for (eng::Transform* child : object->children()) SetLayerDeep(child, layer);
}

eng::GameObject* PlaceModel(const std::string& path, eng::Transform* parent, float scale, const glm::vec3& position,
                            const glm::vec3& euler, int layer) {
  ResourceMgr* resources = ResourceMgr::Instance();
  eng::GameObject* original = resources ? resources->LoadPrefabAsset(path) : eng::Resources::Load<eng::GameObject>(path);
  if (!original) {
    eng::Log::Error("没有找到预制体" + path);
    return nullptr;
  }
  eng::GameObject* model = eng::Instantiate(original, parent);
  if (!model) return nullptr;
  eng::Transform* t = model->transform();
  t->set_localScale(glm::vec3(scale));
  t->set_localPosition(position);
  t->set_localEulerAngles(euler);
  SetLayerDeep(t, layer);
  return model;
}

std::string FormatUpTo2(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  // Two decimals are printed whatever the value, so stripping zeros stops at the point at the
  // latest: 10.00 becomes "10." and then "10", not "1".
  std::string out(buffer);
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and strips down to "-0".
  if (out == "-0") out = "0";
  return out;
}

std::string FormatF0(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
  return buffer;
}

}  // namespace qb
