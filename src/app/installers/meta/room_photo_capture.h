#pragma once

#include <string>

#include "sequence/room_chain/i_room_photo_capture.h"

namespace pev {

// The finished room's photo: the main camera of the moment, its middle square written to
// the data folder.
class MainCameraRoomPhotoCapture : public IRoomPhotoCapture {
  public:
    void CaptureToFile(const std::string& pictureName) override;
};

}  // namespace pev
