#pragma once

#include <string>

namespace pev {

// The room camera's capture into a picture file of the data folder ("<name>.jpg"), which
// the finished room's photo screen reads back. Bound at the composition root.
class IRoomPhotoCapture {
  public:
    virtual ~IRoomPhotoCapture() = default;
    virtual void CaptureToFile(const std::string& pictureName) = 0;
};

}  // namespace pev
