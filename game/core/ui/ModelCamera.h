#pragma once

#include "engine/core/Object.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace qb {

// Screens that show 3D models (weapons on turntables, prizes, rewards) draw
// them with a camera of their own, because the interface camera draws the
// screen's pictures over meshes. Each frame, after everything moved, this
// lays `camera` over the interface camera: the same orthographic view, drawn
// just after it. It stands far beyond `focus` (the models' parent; the
// interface camera itself when null) and looks back through it, so the
// level's distance fog, which grows with depth, leaves the models alone.
// `interfaceCamera` caches the interface camera for the screen; it is looked
// for again only if it went. Returns the interface camera, or null when
// either camera is missing and nothing was done.
eng::Camera* FollowInterfaceCamera(eng::Camera* camera, eng::Ref<eng::Camera>& interfaceCamera,
                                   const eng::Transform* focus);

}  // namespace qb
