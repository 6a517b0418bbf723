#include "app/scene_builders/map_share_builder.h"

#include "meta/share/native_share.h"
#include "platform/engine/camera.h"
#include "platform/engine/transform.h"

namespace pev {

NativeShare* MapShareBuilder::Build(engine::GameObject& sceneContext) {
    (void)sceneContext;
    // The cards are made at (0, 200, 0); the camera looks at them down +z. It stays disabled:
    // it draws only when a share asks it to, never over the map.
    auto* cameraObject = engine::GameObject::Create(kCameraName);
    cameraObject->transform()->SetPosition({0.0f, 200.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kCameraHalfSize);
    camera->SetEnabled(false);

    auto* share = engine::GameObject::Create(kShareName)->AddComponent<NativeShare>();
    share->_camera = engine::Ref<engine::Camera>(camera);
    share->shareLink = kShareLink;
    return share;
}

}  // namespace pev
