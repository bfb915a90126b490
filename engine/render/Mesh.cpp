/*
 * Builds meshes from three sources: generated primitives, JSON trees and mesh files. Primitives
 * are put together with Builder on first use and then shared from a cache. A file is first tried
 * with PlainMeshReader, whose flat number lists go straight to Assemble once their counts and
 * indices are checked; if anything does not fit, the file is read again as a JSON tree and
 * FromJson reports the faults. Both routes end in Assemble, which relies on those checks and fills
 * in missing normals, texture coordinates and bounds.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace eng {
namespace {

// Collects vertices and triangles for one generated mesh. Vertex adds to the three vertex lists
// together, so they stay the same length, and returns the index that Tri and Quad take. Done must
// come last, as it computes the bounds from the vertices added so far.
struct Builder {
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
    mesh->vertices.push_back(p);
    mesh->normals.push_back(n);
    mesh->uv.push_back(t);
    return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
  }
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { mesh->triangles.insert(mesh->triangles.end(), {a, b, c}); }
  // Corners go around the edge in order; the quad is split along the diagonal from a to c.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  std::shared_ptr<Mesh> Done(const char* name) {
    mesh->name = name;
    mesh->RecalculateBounds();
    return mesh;
  }
};

std::shared_ptr<Mesh> MakeCube() {
  Builder b;
  // One face per axis direction with its own normals, so edges stay sharp.
  const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                            glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
  for (const glm::vec3& n : normals) {
    // u must not be parallel to n, or the cross product below would be zero. The top face, n = (0,
    // 1, 0), takes u = (1, 0, 0) and gets v = (0, 0, -1); the side faces take the y axis as u.
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(n, u);
    // The face centre lies half a unit out, and the corners half a unit along u and v from it,
    // which gives a cube of side 1 around the origin.
    glm::vec3 c = n * 0.5f;
    auto a = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 1});
    auto bb = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 1});
    auto cc = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 0});
    auto d = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 0});
    b.Quad(a, bb, cc, d);
  }
  return b.Done("Cube");
}

// A surface of revolution around Y from a profile of (radius, height, normal) rings.
struct Ring {
  float radius, y;
  glm::vec2 normal;  // (radial, up)
  float v;
};

// Adds one row of vertices per ring and joins neighbouring rows with quads. Rings must be in order
// along the profile; fewer than two give vertices but no triangles.
void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
  std::uint32_t first = static_cast<std::uint32_t>(b.mesh->vertices.size());
  for (const Ring& r : rings) {
    // Runs to segments inclusive: the last vertex repeats the first one's position but has u = 1
    // instead of 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float a = glm::two_pi<float>() * s / segments;
      glm::vec3 dir(std::cos(a), 0, std::sin(a));
      glm::vec3 n = glm::normalize(dir * r.normal.x + glm::vec3(0, r.normal.y, 0));
      b.Vertex(dir * r.radius + glm::vec3(0, r.y, 0), n, {static_cast<float>(s) / segments, r.v});
    }
  }
  const std::uint32_t stride = segments + 1;
  for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      // Each row holds stride vertices. With 24 segments the stride is 25, so ring 2, segment 3
      // starts at first + 53, and its quad is 53, 54, 79, 78 from first.
      std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + s;
      b.Quad(a, a + 1, a + 1 + stride, a + stride);
    }
}

// Closes an end with a fan of triangles around a centre vertex. It has vertices of its own, with
// normals straight up or down, so the rim against the side stays sharp.
void Cap(Builder& b, float y, float radius, float ny, int segments) {
  auto centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  std::uint32_t first = static_cast<std::uint32_t>(b.mesh->vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float a = glm::two_pi<float>() * s / segments;
    b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0},
             {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  for (int s = 0; s < segments; ++s) b.Tri(centre, first + s, first + s + 1);
}

std::shared_ptr<Mesh> MakeSphere() {
  Builder b;
  std::vector<Ring> rings;
  const int stacks = 16;
  // 17 rings from pole to pole. At the poles the radius is about 0, so the ring's vertices share
  // nearly one point but keep separate u values.
  for (int i = 0; i <= stacks; ++i) {
    float phi = glm::pi<float>() * i / stacks;  // 0 at the bottom
    float y = -std::cos(phi) * 0.5f, r = std::sin(phi) * 0.5f;
    rings.push_back({r, y, {std::sin(phi), -std::cos(phi)}, 1.0f - static_cast<float>(i) / stacks});
  }
  Revolve(b, rings, 24);
  return b.Done("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule() {
  Builder b;
  std::vector<Ring> rings;
  const int half = 8;
  // The lower half sphere is centred at y = -0.5 and runs from the pole at y = -1 up to its widest
  // ring. The next loop does the upper half from y = 0.5 to 1.
  for (int i = 0; i <= half; ++i) {
    float phi = glm::half_pi<float>() * i / half;
    rings.push_back({std::sin(phi) * 0.5f, -0.5f - std::cos(phi) * 0.5f, {std::sin(phi), -std::cos(phi)}, 0});
  }
  for (int i = 0; i <= half; ++i) {
    float phi = glm::half_pi<float>() + glm::half_pi<float>() * i / half;
    rings.push_back({std::sin(phi) * 0.5f, 0.5f - std::cos(phi) * 0.5f, {std::sin(phi), -std::cos(phi)}, 1});
  }
  // Spreads v evenly by ring number, not by height. With 18 rings, the two widest ones get 9/17
  // and 8/17, so the straight side between them covers 1/17 of the texture's height.
  for (std::size_t i = 0; i < rings.size(); ++i) rings[i].v = 1.0f - static_cast<float>(i) / (rings.size() - 1);
  Revolve(b, rings, 24);
  return b.Done("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder() {
  Builder b;
  // Two rings with purely radial normals make the side: radius 0.5 and height 2, from y = -1 to 1.
  Revolve(b, {{0.5f, -1.0f, {1, 0}, 1}, {0.5f, 1.0f, {1, 0}, 0}}, 24);
  Cap(b, 1.0f, 0.5f, 1.0f, 24);
  Cap(b, -1.0f, 0.5f, -1.0f, 24);
  return b.Done("Cylinder");
}

// A flat 10 by 10 square around the origin in cells of one unit: 121 vertices and 200 triangles.
std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  const int cells = 10;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      b.Vertex({x - 5.0f, 0, z - 5.0f}, {0, 1, 0}, {x / 10.0f, 1.0f - z / 10.0f});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // Rows are 11 vertices long, so the cell at x = 3, z = 2 starts at 25 and uses 25, 36, 37
      // and 26.
      std::uint32_t a = z * (cells + 1) + x;
      b.Quad(a, a + cells + 1, a + cells + 2, a + 1);
    }
  return b.Done("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  glm::vec3 n(0, 0, -1);
  auto a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 1});
  auto c = b.Vertex({0.5f, -0.5f, 0}, n, {1, 1});
  auto d = b.Vertex({0.5f, 0.5f, 0}, n, {1, 0});
  auto e = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 0});
  b.Quad(a, c, d, e);
  return b.Done("Quad");
}

// Flattens a list of n-number lists into out. On failure, out keeps the values read up to then, so
// the caller has to clear or drop it.
bool ReadVectors(const nlohmann::json& j, int n, std::vector<float>& out, JsonErrors& errors) {
  if (!j.is_array()) return false;
  for (const auto& item : j) {
    if (!item.is_array() || static_cast<int>(item.size()) != n) return false;
    for (const auto& c : item) {
      float v = 0;
      if (!Json::Read(c, v, errors)) return false;
      out.push_back(v);
    }
  }
  return true;
}

// Mesh files are long lists of numbers and a level loads dozens of them.
// A file of the usual shape is read here straight from its text, many times
// quicker than through a JSON tree, with the same numbers as the general
// reader gives. Anything else (other keys or shapes, a duplicate key, an
// escape, a fault) is refused, and the general reader then reads it and
// reports what is wrong.
class PlainMeshReader {
 public:
  explicit PlainMeshReader(std::string_view text) : s_(text) {}

  // Accepts only a text consumed to its end that has both "vertices" and "triangles". After a
  // false result the lists may be partly filled and must not be used. List lengths and index
  // ranges are not compared here; FromFile does that.
  bool Read(std::vector<float>& pos, std::vector<float>& nor, std::vector<float>& tex,
            std::vector<std::uint32_t>& tris) {
    bool seen[5] = {};
    Space();
    if (!Eat('{')) return false;
    Space();
    if (Eat('}')) return false;
    do {
      Space();
      std::string_view key;
      if (!String(key)) return false;
      // The position in this list is the k that picks the reader below and marks the key as seen,
      // so the order matters.
      static constexpr std::string_view kKeys[] = {"vertices", "normals", "uv", "triangles", "name"};
      const auto* found = std::find(std::begin(kKeys), std::end(kKeys), key);
      if (found == std::end(kKeys)) return false;
      const auto k = static_cast<std::size_t>(found - std::begin(kKeys));
      if (seen[k]) return false;
      seen[k] = true;
      Space();
      if (!Eat(':')) return false;
      Space();
      std::string_view name;
      const bool ok = k == 0   ? Vectors(3, pos)
                      : k == 1 ? Vectors(3, nor)
                      : k == 2 ? Vectors(2, tex)
                      : k == 3 ? Indices(tris)
                               : String(name);
      if (!ok) return false;
      Space();
    } while (Eat(','));
    if (!Eat('}')) return false;
    Space();
    // Text after the closing brace is refused too, as i_ must have reached the end.
    return i_ == s_.size() && seen[0] && seen[3];
  }

 private:
  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
  }
  bool Eat(char c) {
    if (i_ >= s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool Digit() const { return i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9'; }
  // A string without escapes.
  bool String(std::string_view& out) {
    if (!Eat('"')) return false;
    const std::size_t from = i_;
    while (i_ < s_.size() && s_[i_] != '"') {
      if (s_[i_] == '\\' || static_cast<unsigned char>(s_[i_]) < 0x20) return false;
      ++i_;
    }
    if (i_ >= s_.size()) return false;
    out = s_.substr(from, i_ - from);
    ++i_;
    return true;
  }
  // A number as JSON writes it, read to the double the JSON reader makes.
  bool Number(double& out) {
    const std::size_t from = i_;
    Eat('-');
    if (!Digit()) return false;
    // JSON allows no leading zeros: after a 0 the integer part ends, so "01" leaves the 1 behind
    // and the caller fails on it.
    if (s_[i_] == '0') {
      ++i_;
    } else {
      while (Digit()) ++i_;
    }
    const bool whole = !(i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E'));
    // Long integers the JSON reader keeps as 64-bit: leave them to it.
    if (whole && i_ - from > 15) return false;
    if (Eat('.')) {
      if (!Digit()) return false;
      while (Digit()) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (!Eat('+')) Eat('-');
      if (!Digit()) return false;
      while (Digit()) ++i_;
    }
    const auto [end, error] = std::from_chars(s_.data() + from, s_.data() + i_, out);
    // The float limit keeps the later cast in range: 1e39 is a finite double but too large for a
    // float, so it is refused here.
    return error == std::errc() && end == s_.data() + i_ && std::isfinite(out) &&
           std::abs(out) <= static_cast<double>(std::numeric_limits<float>::max());
  }
  // How many lists the list opening at i_ holds: read ahead once so the
  // values are stored without the list growing (a map piece has ten
  // thousand vertices).
  std::size_t InnerLists() const {
    // Counts the brackets that open at depth 2: "[[0,1,2],[3,4,5]]" gives 2, so Vectors reserves 6
    // floats. The count only sizes the reservation; malformed text is caught by the parsing
    // afterwards.
    std::size_t count = 0;
    int depth = 0;
    for (std::size_t k = i_; k < s_.size(); ++k) {
      if (s_[k] == '[') {
        if (++depth == 2) ++count;
      } else if (s_[k] == ']' && --depth == 0) {
        break;
      }
    }
    return count;
  }
  // How many items the flat list opening at i_ holds, the same way.
  std::size_t Items() const {
    std::size_t commas = 0;
    for (std::size_t k = i_; k < s_.size() && s_[k] != ']'; ++k) commas += s_[k] == ',';
    // "[0,1,2]" has two commas and so three items. An empty list counts as 1, which merely
    // reserves one place too many.
    return commas + 1;
  }
  bool Vectors(int n, std::vector<float>& out) {
    out.reserve(out.size() + InnerLists() * static_cast<std::size_t>(n));
    if (!Eat('[')) return false;
    Space();
    // An empty list is valid here, but FromFile then sees a count of 0 and hands the file to the
    // general reader.
    if (Eat(']')) return true;
    do {
      Space();
      if (!Eat('[')) return false;
      for (int c = 0; c < n; ++c) {
        Space();
        if (c > 0 && !Eat(',')) return false;
        Space();
        double v = 0;
        if (!Number(v)) return false;
        out.push_back(static_cast<float>(v));
      }
      Space();
      if (!Eat(']')) return false;
      Space();
    } while (Eat(','));
    return Eat(']');
  }
  bool Indices(std::vector<std::uint32_t>& out) {
    out.reserve(out.size() + Items());
    if (!Eat('[')) return false;
    Space();
    if (Eat(']')) return true;
    do {
      Space();
      const std::size_t from = i_;
      while (Digit()) ++i_;
      // Plain digits only, and no more than fit for sure.
      if (i_ == from || i_ - from > 9 || (s_[from] == '0' && i_ - from > 1)) return false;
      if (i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E')) return false;
      std::uint32_t index = 0;
      std::from_chars(s_.data() + from, s_.data() + i_, index);
      out.push_back(index);
      Space();
    } while (Eat(','));
    return Eat(']');
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = glm::vec3(0.0f);
    return;
  }
  // Starts from a real vertex instead of zero, so the box includes the origin only when the mesh
  // reaches it.
  boundsMin = boundsMax = vertices[0];
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v);
    boundsMax = glm::max(boundsMax, v);
  }
}

// Replaces all normals with smooth ones, averaged over the triangles that meet at each vertex.
// Every index must be below the vertex count, as nothing is checked here; one or two indices left
// over at the end are ignored.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    glm::vec3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]], c = vertices[triangles[i + 2]];
    // Left unnormalized on purpose of weighting: its length is twice the triangle's area, so a
    // triangle of area 2 counts four times as much as one of area 0.5.
    glm::vec3 n = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) normals[triangles[i + k]] += n;
  }
  // A vertex in no triangle, or one whose sums cancel out, has no direction to normalize and gets
  // straight up instead of NaN.
  for (auto& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
  MarkChanged();
}

// Each primitive is built once and the same mesh is handed to every caller, so editing the result
// changes it for all of them. The enum's value indexes the cache and has to stay within 0 to 5.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto& slot = cache[static_cast<int>(type)];
  if (!slot) {
    switch (type) {
      case PrimitiveType::Sphere: slot = MakeSphere(); break;
      case PrimitiveType::Capsule: slot = MakeCapsule(); break;
      case PrimitiveType::Cylinder: slot = MakeCylinder(); break;
      case PrimitiveType::Cube: slot = MakeCube(); break;
      case PrimitiveType::Plane: slot = MakePlane(); break;
      case PrimitiveType::Quad: slot = MakeQuad(); break;
    }
  }
  return slot;
}

// Matches the exact spelling, capitals included; out is left untouched when there is no match.
bool Mesh::PrimitiveFromName(const std::string& name, PrimitiveType& out) {
  static const std::pair<const char*, PrimitiveType> names[] = {
      {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
      {"Cube", PrimitiveType::Cube},     {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
  for (const auto& [n, t] : names)
    if (name == n) {
      out = t;
      return true;
    }
  return false;
}

// Faults in vertices or triangles give null, while unknown keys and unusable normals or texture
// coordinates are logged and the mesh is still built.
std::shared_ptr<Mesh> Mesh::FromJson(const nlohmann::json& j, const std::string& name, JsonErrors& errors) {
  if (!j.is_object()) {
    errors.ErrorAt("", "expected a mesh object");
    return nullptr;
  }
  static const char* kKeys[] = {"vertices", "normals", "uv", "triangles", "name"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys)) errors.ErrorAt("/" + it.key(), "unknown key");
  std::vector<float> pos, nor, tex;
  const nlohmann::json* vertices = Json::Find(j, "vertices");
  if (!vertices || !ReadVectors(*vertices, 3, pos, errors)) {
    errors.ErrorAt("/vertices", "needs [[x, y, z], ...]");
    return nullptr;
  }
  const std::size_t count = pos.size() / 3;
  // Normals and texture coordinates that do not fit fall back to computed normals and zeros.
  if (const nlohmann::json* n = Json::Find(j, "normals")) {
    if (!ReadVectors(*n, 3, nor, errors)) {
      errors.ErrorAt("/normals", "needs [[x, y, z], ...]");
      // A failed read can leave part of the list behind. Emptying it is what tells Assemble to
      // compute the normals itself.
      nor.clear();
    } else if (nor.size() / 3 != count) {
      errors.ErrorAt("/normals", "one per vertex");
      nor.clear();
    }
  }
  if (const nlohmann::json* uv = Json::Find(j, "uv")) {
    if (!ReadVectors(*uv, 2, tex, errors)) {
      errors.ErrorAt("/uv", "needs [[u, v], ...]");
      tex.clear();
    } else if (tex.size() / 2 != count) {
      errors.ErrorAt("/uv", "one per vertex");
      tex.clear();
    }
  }
  const nlohmann::json* triangles = Json::Find(j, "triangles");
  // An empty list passes, since 0 is a multiple of 3, and gives a mesh with vertices but no
  // triangles.
  if (!triangles || !triangles->is_array() || triangles->size() % 3 != 0) {
    errors.ErrorAt("/triangles", "needs a list of vertex indices, three per triangle");
    return nullptr;
  }
  std::vector<std::uint32_t> tris;
  tris.reserve(triangles->size());
  for (std::size_t i = 0; i < triangles->size(); ++i) {
    std::uint32_t index = 0;
    // One index out of range rejects the whole mesh, because Assemble and RecalculateNormals use
    // the indices unchecked.
    if (!Json::Read((*triangles)[i], index, errors) || index >= count) {
      // Discards the problem text a failed read may have left, since the next line reports the bad
      // index in full.
      errors.TakeProblem("");
      errors.ErrorAt("/triangles/" + std::to_string(i), "index " + Json::Describe((*triangles)[i]) + " is not a vertex");
      return nullptr;
    }
    tris.push_back(index);
  }
  return Assemble(name, std::move(pos), std::move(nor), std::move(tex), std::move(tris));
}

// Expects checked input: three floats per vertex in pos, nor and tex either empty or one entry per
// vertex, and indices below the vertex count. Empty normals are computed from the triangles and
// empty texture coordinates become zeros.
std::shared_ptr<Mesh> Mesh::Assemble(const std::string& name, std::vector<float> pos, std::vector<float> nor,
                                     std::vector<float> tex, std::vector<std::uint32_t> triangles) {
  // Each list read goes as soon as it is copied: a big mesh never holds its
  // values twice over.
  auto release = [](auto& list) { std::decay_t<decltype(list)>().swap(list); };
  const std::size_t count = pos.size() / 3;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  mesh->triangles = std::move(triangles);
  mesh->vertices.reserve(count);
  for (std::size_t i = 0; i < count; ++i) mesh->vertices.emplace_back(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]);
  release(pos);
  mesh->uv.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    mesh->uv.push_back(tex.empty() ? glm::vec2(0.0f) : glm::vec2(tex[i * 2], tex[i * 2 + 1]));
  release(tex);
  if (nor.empty()) {
    // Needs the vertices and triangles already in place, so it can't move further up.
    mesh->RecalculateNormals();
  } else {
    mesh->normals.reserve(count);
    for (std::size_t i = 0; i < count; ++i) mesh->normals.emplace_back(nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2]);
  }
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::FromFile(const std::string& file) {
  if (std::optional<std::string> text = Content::ReadFile(file)) {
    std::vector<float> pos, nor, tex;
    std::vector<std::uint32_t> tris;
    // A refused file gives 0, the same as one without vertices, so the single count > 0 test below
    // covers both cases.
    const std::size_t count = [&] {
      PlainMeshReader reader(*text);
      return reader.Read(pos, nor, tex, tris) ? pos.size() / 3 : 0;
    }();
    // Applies the same length and index rules as FromJson, but says nothing when one is broken:
    // the general reader below then goes over the file and words the error.
    const bool fits = count > 0 && (nor.empty() || nor.size() == pos.size()) &&
                      (tex.empty() || tex.size() / 2 == count) && tris.size() % 3 == 0 &&
                      std::all_of(tris.begin(), tris.end(), [&](std::uint32_t i) { return i < count; });
    if (fits) {
      // The lists hold all the numbers by now, so the text is freed before the mesh is built,
      // which keeps the peak memory down.
      text.reset();
      return Assemble(std::filesystem::path(file).stem().string(), std::move(pos), std::move(nor), std::move(tex),
                      std::move(tris));
    }
  }
  // The slow route starts again from the file and uses nothing that the quick reader left in its
  // lists.
  JsonErrors errors(Content::DisplayName(file));
  auto j = Json::ReadFile(file, errors.file());
  if (!j) return nullptr;
  return FromJson(*j, std::filesystem::path(file).stem().string(), errors);
}

// Null clears the field. A path that can't be loaded also leaves it null, but still returns true
// because the failure has been logged.
bool FieldTraits<std::shared_ptr<Mesh>>::Load(std::shared_ptr<Mesh>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) return ctx.Expected("a primitive name or a mesh's resource path");
  std::string name = j.get<std::string>();
  PrimitiveType type;
  // Primitive names are tried first, so "Cube" gives the built-in mesh even if a resource has the
  // same name.
  if (Mesh::PrimitiveFromName(name, type)) {
    v = Mesh::Primitive(type);
    return true;
  }
  v = Resources::TryLoad<Mesh>(name);
  // A mesh file that is there but unusable has said why itself.
  if (!v && !Content::Resolve(name, {".mesh"})) ctx.Error("", "no mesh \"" + name + "\"");
  return true;
}

}  // namespace eng
