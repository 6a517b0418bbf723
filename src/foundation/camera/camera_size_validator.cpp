#include "foundation/camera/camera_size_validator.h"

namespace pev {

void CameraSizeValidator::OnValidate() {
    // Either camera may be unset while a scene is being put together; nothing to copy then.
    if (!_mainCamera || !_uiCamera) return;
    _uiCamera->SetOrthographicSize(_mainCamera->orthographicSize());
}

}  // namespace pev
