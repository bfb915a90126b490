#include "game/level/ViewCamera.h"

namespace qb {
void ViewCamera::Start() {}
void ViewCamera::InitViewCamera() {}
void ViewCamera::MoveToFirstPersonView() {}
void ViewCamera::ShowFirstView() {}
void ViewCamera::MoveToThirdPersonView() {}
void ViewCamera::ShowViewCamera() {}
void ViewCamera::SetShopPos() {}
}  // namespace qb
