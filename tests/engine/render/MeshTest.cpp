/*
 * Checks meshes and materials from their sources: built-in primitives, JSON, files on disk, and
 * the names used in templates. The shared rule is that a fault in vertices or triangles refuses
 * the mesh, while a fault in an optional key logs one line and leaves the default. LogCapture is
 * created just before the step under test, so the error counts belong to that step alone. The file
 * tests also hold Mesh::FromFile to the same result and the same log as Mesh::FromJson.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(Mesh, PrimitivesHaveTheirStandardSizesAndUnitNormals) {
  struct Case {
    PrimitiveType type;
    glm::vec3 min, max;
  };
  // Capsule and cylinder are 2 high and 1 wide, the plane is 10 by 10 in y = 0, and the quad is 1
  // by 1 in z = 0.
  const Case cases[] = {
      {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
      {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    auto mesh = Mesh::Primitive(c.type);
    SCOPED_TRACE(mesh->name);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(mesh->boundsMin[i], c.min[i], 1e-3);
      EXPECT_NEAR(mesh->boundsMax[i], c.max[i], 1e-3);
    }
    // Fatal on a mismatch, because the loop below reads both lists with one index.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->triangles.size() % 3, 0u);
    for (auto idx : mesh->triangles) ASSERT_LT(idx, mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
      EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-3);
      // Normals point away from the middle (the plane and quad face their one side).
      if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad)
        EXPECT_GE(glm::dot(mesh->normals[i], mesh->vertices[i]), -1e-4f);
    }
    // Asking again gives the same shared mesh, not an equal copy; the template test compares
    // pointers on that basis.
    EXPECT_EQ(Mesh::Primitive(c.type), mesh);
  }
}

TEST(Mesh, JsonMeshesAreCheckedAndGetNormals) {
  struct Case {
    const char* json;
    const char* error;  // the one line logged, if any
    // Separate from the error, since a mesh can be made and still have a complaint logged.
    bool made;
  };
  // In the refused rows, [0,1] lacks its z, 1e300 is beyond what a float can hold, two indices do
  // not fill a triangle, and with three vertices the valid indices are 0 to 2, so 3 and -1 are
  // reported by their place in the list.
  const Case cases[] = {
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})", nullptr, true},
      {R"({"triangles": [0,1,2]})", "m: /vertices: needs [[x, y, z], ...]", false},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1]], "triangles": [0,1,2]})", "m: /vertices: needs [[x, y, z], ...]", false},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1e300,0]], "triangles": [0,1,2]})", "m: /vertices: needs [[x, y, z], ...]", false},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1]})", "m: /triangles: needs a list of vertex indices, three per triangle", false},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,3]})", "m: /triangles/2: index 3 is not a vertex", false},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,-1]})", "m: /triangles/2: index -1 is not a vertex", false},
      // Texture coordinates and normals that do not fit fall back; the mesh still loads.
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "uv": [[0,0]], "triangles": [0,1,2]})", "m: /uv: one per vertex", true},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "normals": 5, "triangles": [0,1,2]})", "m: /normals: needs [[x, y, z], ...]", true},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2], "colour": 1})", "m: /colour: unknown key", true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The name given here starts each message, as in "m: /uv: one per vertex".
    JsonErrors errors("m");
    auto mesh = Mesh::FromJson(nlohmann::json::parse(c.json), "m", errors);
    EXPECT_EQ(mesh != nullptr, c.made) << c.json;
    EXPECT_EQ(log.CountAt(LogLevel::Error), c.error ? 1 : 0) << c.json;
    if (c.error) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.json;
    }
    if (mesh) {
      // Every accepted row has the same triangle in the z = 0 plane, so its normal lies along z
      // whichever way it faces. This also covers the row whose normals were unusable and had to be
      // computed.
      EXPECT_NEAR(std::abs(mesh->normals[0].z), 1.0f, 1e-5) << c.json;
    }
  }
}

TEST(Mesh, TemplatesNamePrimitivesMeshFilesAndMaterials) {
  Engine engine;
  // The component types have to be registered before Build can turn "MeshRenderer" into a
  // component.
  RegisterRenderComponents();
  Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
  // Drops assets cached by earlier tests, which may have been loaded from another root.
  Resources::UnloadAll();
  LogCapture log;
  GameObject* go = Templates::Build(nlohmann::json::parse(R"({
    "name": "Props",
    "children": [
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"color": "#00ff00", "shader": "Unlit"}}]},
      {"name": "Wedge", "components": [{"type": "MeshRenderer", "mesh": "Models/Wedge"}]},
      {"name": "Bad", "components": [{"type": "MeshRenderer", "mesh": "Models/Nothing", "material": {"shine": 3}}]}
    ]})"), "props.json");
  // A child with a missing mesh or an unknown material key does not stop the rest from being
  // built.
  ASSERT_NE(go, nullptr);
  auto* box = go->transform()->Find("Box")->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(box->mesh, Mesh::Primitive(PrimitiveType::Cube));
  EXPECT_EQ(box->material().color, Color(0, 1, 0, 1));
  EXPECT_EQ(box->material().shader, ShaderKind::Unlit);
  auto* wedge = go->transform()->Find("Wedge")->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_NE(wedge->mesh, nullptr);
  // The template gives the path without an extension, and it is looked up under the content root.
  EXPECT_EQ(wedge->mesh->vertices.size(), 4u);
  // The message gives the JSON path, counted from zero, so /children/2 is the third child, "Bad".
  EXPECT_TRUE(log.Contains(LogLevel::Error, "props.json: /children/2/components/0 (MeshRenderer)/mesh: no mesh \"Models/Nothing\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "props.json: /children/2/components/0 (MeshRenderer)/material/shine: unknown key"));
  EXPECT_EQ(log.CountAt(LogLevel::Error), 2) << "each problem once";
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(MaterialFile, ABadKeyLeavesItsPropertyAndTheRestOfTheMaterialLoads) {
  // The process id keeps test processes running side by side from using the same file.
  const std::string file = ::testing::TempDir() + "/qb-material-" + std::to_string(::getpid()) + ".mat";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read. Of the five keys only the colour is good: -1 is not above 0, 5 is not a shader name,
  // glow is unknown, and 1e300 does not fit a float.
  std::ofstream(file) << R"({"color": "#ff0000", "exponent": -1, "shader": 5, "glow": 1, "textureScale": [2, 1e300]})";
  LogCapture log;
  auto m = Material::FromFile(file);
  // Removed before the first assertion, so a failed one leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->color, Color(1, 0, 0, 1));
  // The three properties with bad values keep their defaults: Lit, exponent 1 and scale 1.
  EXPECT_EQ(m->shader, ShaderKind::Lit);
  EXPECT_FLOAT_EQ(m->skyExponent, 1.0f);
  EXPECT_EQ(m->textureScale, glm::vec2(1.0f));
  EXPECT_EQ(log.CountAt(LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /exponent: expected a number above 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /glow: unknown key"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": /textureScale: expected [x, y]"));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A mesh file read from disk is the mesh its JSON makes, number for number,
// with the same complaints, whatever its layout: well-formed files take a
// quick reader and everything else the JSON one.
TEST(MeshFile, AFileGivesTheMeshAndTheComplaintsOfItsJson) {
  const std::string dir = ::testing::TempDir() + "/qb-meshfile-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  // Texts chosen where two readers could disagree: odd spacing and line ends, exponents, -0, a
  // long decimal that must round the same way, the largest float, empty lists, a repeated key, 2.0
  // as an index and an escaped key name. A leading zero in 01, a bare .5 and text after the
  // closing brace are not JSON at all.
  std::vector<std::string> texts = {
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})",
      "{\n  \"name\" : \"tri\",\n\t\"vertices\":[ [ -0.5 , 1e-3, 2.5E+2 ] ,[1.25,-0,0.1],\r\n[0,1,0]],"
      "\"uv\":[[0,0],[1,0],[0.333333333333333314829616256247,1]],\"normals\":[[0,0,1],[0,0,1],[0,0,1]],"
      "\"triangles\":[ 0 , 1 ,2 ]}\n",
      R"({"vertices": [[0.1,0.2,0.3],[3.4028234663852886e38,0,0],[0,1,0]], "triangles": [2,1,0]})",
      R"({"vertices": [], "triangles": []})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2], "triangles": [0,2,1]})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2.0]})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,01]})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,3]})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1]], "triangles": [0,1,2]})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1e300,0]], "triangles": [0,1,2]})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "uv": [[0,0]], "normals": [[0,0,1]], "triangles": [0,1,2]})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2], "colour": 1})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,.5]], "triangles": [0,1,2]})",
      R"({"na\u006de": "x", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})",
      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]} x)",
  };
  // A real map mesh from the source tree joins the small texts, so the quick reader is also tried
  // on a file of the kind the game loads.
  texts.push_back(*Content::ReadFile(std::string(QB_SOURCE_DIR) + "/assets/Meshes/Maps/Desert_01/main.mesh"));
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 120));
    const std::string file = dir + "/m.mesh";
    // Binary mode keeps the \r\n bytes as written, and truncation clears the previous text, since
    // every round uses the same file name.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    LogCapture fromJson;
    // Uses the display name of the file, so the messages start as those of FromFile do and the two
    // logs can be compared line by line.
    JsonErrors errors(Content::DisplayName(file));
    // With exceptions off, a bad text gives a discarded value instead of throwing.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    auto expected = parsed.is_discarded() ? nullptr : Mesh::FromJson(parsed, "m", errors);
    std::vector<std::string> expectedLog;
    // Copied out before the second capture starts, so the two sets of messages stay apart.
    for (const LogLine& line : fromJson.Lines()) expectedLog.push_back(line.text);
    LogCapture fromFile;
    auto mesh = Mesh::FromFile(file);
    if (parsed.is_discarded()) {
      // There is no JSON mesh to compare with here, so the file must give no mesh and exactly one
      // error.
      EXPECT_EQ(mesh, nullptr);
      EXPECT_EQ(fromFile.CountAt(LogLevel::Error), 1);
      continue;
    }
    std::vector<std::string> log;
    for (const LogLine& line : fromFile.Lines()) log.push_back(line.text);
    EXPECT_EQ(log, expectedLog);
    // Either both readers make a mesh or neither does; past this point a null on one side is a
    // null on both.
    ASSERT_EQ(mesh != nullptr, expected != nullptr);
    if (!mesh) continue;
    // The name comes from the file, m.mesh without its extension, even for the text that holds a
    // "name" key.
    EXPECT_EQ(mesh->name, "m");
    // Exact equality with no tolerance: the quick reader must round every number to the same float
    // as the JSON one.
    EXPECT_EQ(mesh->vertices, expected->vertices);
    EXPECT_EQ(mesh->normals, expected->normals);
    EXPECT_EQ(mesh->uv, expected->uv);
    EXPECT_EQ(mesh->triangles, expected->triangles);
    EXPECT_EQ(mesh->boundsMin, expected->boundsMin);
    EXPECT_EQ(mesh->boundsMax, expected->boundsMax);
  }
  std::filesystem::remove_all(dir);
}

TEST(MeshFile, AFileThatDoesNotParseIsReportedOnceHoweverManyRenderersNameIt) {
  Engine engine;
  RegisterRenderComponents();
  const std::string root = ::testing::TempDir() + "/qb-mesh-" + std::to_string(::getpid());
  std::filesystem::create_directories(root + "/Models");
  // Cut off inside the first list, so the file exists but cannot be parsed.
  std::ofstream(root + "/Models/Broken.mesh") << "{\"vertices\": [";
  Content::SetRoot(root);
  Resources::UnloadAll();
  LogCapture log;
  GameObject* go = Templates::Build(nlohmann::json::parse(R"({"children": [
      {"components": [{"type": "MeshRenderer", "mesh": "Models/Broken"}]},
      {"components": [{"type": "MeshRenderer", "mesh": "Models/Broken"}]}]})"), "two.json");
  ASSERT_NE(go, nullptr);
  // Both children ask for the same file, and the failed load is not reported a second time for the
  // second one.
  ASSERT_EQ(log.CountAt(LogLevel::Error), 1);
  // Only the start is compared, as the parser's own detail may follow. The path is relative to the
  // content root, not the temporary directory.
  EXPECT_EQ(log.Lines()[0].text.rfind("Models/Broken.mesh: not valid JSON", 0), 0u) << log.Lines()[0].text;
  // The root goes back to the fixtures before the directory is deleted, so later loads do not look
  // in a folder that is gone, and the cache is emptied of what came from it.
  Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
  Resources::UnloadAll();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace eng
