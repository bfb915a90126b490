#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

#include "tests/support/GameFixture.h"

#include <glm/glm.hpp>

#include <string>

namespace qb::test {

// The soldier's eye at (0, 1.6, 0) looking along +z on a 1280x720 screen,
// and the people the bot's eyes are shown: a body box and a head ball on it.
class BotSceneFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    eng::Screen::Set(1280, 720);
    eye = eng::GameObject::Create("PlayerCamera")->AddComponent<eng::Camera>();
    eye->transform()->set_position({0, 1.6f, 0});
  }

  // Feet at `at` (local to `parent` when given); the body box is `body`
  // large, its height the figure's, and the head stands just above it.
  eng::GameObject* Figure(const std::string& name, glm::vec3 at, glm::vec3 body, const char* bodyTag,
                          const char* headTag, eng::Transform* parent = nullptr) {
    eng::GameObject* root = eng::GameObject::Create(name);
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->set_position(at);
    eng::GameObject* box = eng::GameObject::Create("Body");
    box->transform()->SetParent(root->transform(), false);
    box->transform()->set_localPosition({0, body.y / 2, 0});
    box->set_tag(bodyTag);
    box->AddComponent<eng::BoxCollider>()->set_size(body);
    eng::GameObject* head = eng::GameObject::Create("Head");
    head->transform()->SetParent(root->transform(), false);
    head->transform()->set_localPosition({0, body.y + 0.15f, 0});
    head->set_tag(headTag);
    head->AddComponent<eng::SphereCollider>()->set_radius(0.15f);
    return root;
  }

  eng::Camera* eye = nullptr;
};

}  // namespace qb::test
