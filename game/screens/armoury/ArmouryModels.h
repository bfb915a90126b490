#pragma once

#include <glm/vec3.hpp>

#include <initializer_list>

#include <string>
#include <utility>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

// What the armoury's carousels and the weapon-unlock offer share: placing a
// table-named model under a stand, and the number formats of their panels.

// The templates' captions are English; the Chinese build shows these
// instead: (path under `root`, caption) for every label found.
void LocaliseLabels(eng::Transform& root, std::initializer_list<std::pair<const char*, const char*>> chinese);

// "x,y,z" as a vector; missing or unreadable parts read as 0.
glm::vec3 ParseTriple(const std::string& text);

// Copies the template at `path` under `parent` with a uniform `scale`, the
// local `position` and Euler angles `euler`, every part on `layer`. A missing
// template logs "没有找到预制体" with the path and gives null.
eng::GameObject* PlaceModel(const std::string& path, eng::Transform* parent, float scale, const glm::vec3& position,
                            const glm::vec3& euler, int layer);

// `object` and everything under it on `layer`.
void SetLayerDeep(eng::Transform* object, int layer);

// At most two decimals, trailing zeros dropped ("0.##"): 3.5 -> "3.5", 2 -> "2".
std::string FormatUpTo2(float value);
// Rounded to a whole number ("f0").
std::string FormatF0(float value);

}  // namespace qb
