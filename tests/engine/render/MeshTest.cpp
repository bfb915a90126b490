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

namespace eng {
namespace {

TEST(Mesh, PrimitivesHaveTheirStandardSizesAndUnitNormals) {
  struct Case {
    PrimitiveType type;
    glm::vec3 min, max;
  };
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
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->triangles.size() % 3, 0u);
    for (auto idx : mesh->triangles) ASSERT_LT(idx, mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
      EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-3);
      // Normals point away from the middle (the plane and quad face their one side).
      if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad)
        EXPECT_GE(glm::dot(mesh->normals[i], mesh->vertices[i]), -1e-4f);
    }
    EXPECT_EQ(Mesh::Primitive(c.type), mesh);
  }
}

TEST(Mesh, JsonMeshesAreCheckedAndGetNormals) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})", nullptr},
      {R"({"triangles": [0,1,2]})", "vertices: needs [[x, y, z], ...]"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1]], "triangles": [0,1,2]})", "vertices: needs [[x, y, z], ...]"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1]})", "triangles: needs a list of vertex indices, three per triangle"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,3]})", "triangles: index 3 is not a vertex"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "uv": [[0,0]], "triangles": [0,1,2]})", "uv: one per vertex"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto mesh = Mesh::FromJson(nlohmann::json::parse(c.json), "m", &error);
    if (!c.error) {
      ASSERT_NE(mesh, nullptr) << error;
      EXPECT_NEAR(std::abs(mesh->normals[0].z), 1.0f, 1e-5);
    } else {
      EXPECT_EQ(mesh, nullptr);
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(Mesh, TemplatesNamePrimitivesMeshFilesAndMaterials) {
  Engine engine;
  RegisterRenderComponents();
  Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
  Resources::UnloadAll();
  LogCapture log;
  GameObject* go = Templates::Build(nlohmann::json::parse(R"({
    "name": "Props",
    "children": [
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"color": "#00ff00", "shader": "Unlit"}}]},
      {"name": "Wedge", "components": [{"type": "MeshRenderer", "mesh": "Models/Wedge"}]},
      {"name": "Bad", "components": [{"type": "MeshRenderer", "mesh": "Models/Nothing", "material": {"shine": 3}}]}
    ]})"), "props.json");
  ASSERT_NE(go, nullptr);
  auto* box = go->transform()->Find("Box")->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(box->mesh, Mesh::Primitive(PrimitiveType::Cube));
  EXPECT_EQ(box->material().color, Color(0, 1, 0, 1));
  EXPECT_EQ(box->material().shader, ShaderKind::Unlit);
  auto* wedge = go->transform()->Find("Wedge")->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_NE(wedge->mesh, nullptr);
  EXPECT_EQ(wedge->mesh->vertices.size(), 4u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "props.json: mesh: no mesh \"Models/Nothing\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "props.json: material/shine: unknown key or wrong value"));
}

}  // namespace
}  // namespace eng
