#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/TypeRegistry.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Triangles with per-vertex normals and texture coordinates. Primitives are
// shared; a mesh read from content is cached by the resource loader. The
// renderer keeps its GPU copy in `gpu` and re-uploads when `version` moves.
class Mesh : public Asset {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> triangles;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};

  std::uint64_t version = 0;
  mutable std::shared_ptr<void> gpu;

  // Call after editing the arrays so the renderer uploads them again.
  void MarkChanged() { ++version; }
  void RecalculateBounds();
  // Flat-ish normals: each vertex gets the sum of its triangles' normals.
  void RecalculateNormals();

  // The shared primitive: cube 1 unit, sphere 1 across, capsule and cylinder
  // 2 high and 1 across, plane 10 × 10 facing up, quad 1 × 1 facing -Z.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  // "Cube", "Sphere"...; false for another name.
  static bool PrimitiveFromName(const std::string& name, PrimitiveType& out);

  // {"vertices": [[x, y, z]...], "triangles": [i...], "normals": [...], "uv": [[u, v]...]}.
  // Problems are logged at their paths; bad normals or uv fall back to
  // computed normals and zeros, and the mesh is null only without usable
  // vertices and triangles.
  static std::shared_ptr<Mesh> FromJson(const nlohmann::json& json, const std::string& name, JsonErrors& errors);
  // Reads a ".mesh" file (JSON as above); null and logged when unusable.
  static std::shared_ptr<Mesh> FromFile(const std::string& file);

 private:
  // A mesh from checked lists: xyz per vertex, normals (xyz, or none to
  // compute them), uv pairs (or none for zeros) and vertex indices.
  static std::shared_ptr<Mesh> Assemble(const std::string& name, std::vector<float> pos, std::vector<float> nor,
                                        std::vector<float> tex, std::vector<std::uint32_t> triangles);
};

// A mesh field in a template: a primitive name ("Cube") or a mesh resource path.
template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
  static bool Load(std::shared_ptr<Mesh>& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace eng
