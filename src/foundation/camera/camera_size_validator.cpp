#include "foundation/camera/camera_size_validator.h"

#include "platform/engine/serialization.h"
namespace pev {

namespace {

[[maybe_unused]] const bool kRegistered =
    (engine::RegisterComponent<CameraSizeValidator>("CameraSizeValidator")
         .Field("_mainCamera", &CameraSizeValidator::_mainCamera)
         .Field("_uiCamera", &CameraSizeValidator::_uiCamera),
     true);

}  // namespace

void CameraSizeValidator::OnValidate() {
    // Either camera may be unset while a scene is being put together; nothing to copy then.
    if (!_mainCamera || !_uiCamera) return;
    _uiCamera->SetOrthographicSize(_mainCamera->orthographicSize());
}

}  // namespace pev
