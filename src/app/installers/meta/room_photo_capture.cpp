#include "app/installers/meta/room_photo_capture.h"

#include "meta/share/camera_to_texture.h"
#include "platform/engine/camera.h"

namespace pev {

void MainCameraRoomPhotoCapture::CaptureToFile(const std::string& pictureName) {
    // A failed capture is logged there; the photo screen then shows the room's picture.
    CameraToTexture::Capture(engine::Camera::main(), pictureName);
}

}  // namespace pev
