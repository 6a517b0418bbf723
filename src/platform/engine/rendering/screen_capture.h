#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/rendering/texture.h"

namespace pev::engine {

// Reading back what was last drawn. The presenter installs the reader while a window is
// open; in a headless run there is no frame and every call logs an error and fails.
class ScreenCapture {
  public:
    // Fills the texture with the last drawn frame (RGBA, origin bottom left).
    using Reader = std::function<bool(Texture2D&)>;
    static void SetReader(Reader reader);
    static bool HasReader();

    // The last drawn frame as a new texture, or null.
    static std::unique_ptr<Texture2D> CaptureScreenshotAsTexture();
    // Writes the last drawn frame to `relativePath` inside the data folder (PNG, or JPEG for
    // .jpg/.jpeg). Paths that would leave the data folder are refused.
    static bool CaptureScreenshot(const std::string& relativePath);
    // The same to a path the user gave on the command line.
    static bool WriteScreenshotTo(const std::string& path,
                                  PngCompression png = PngCompression::Small);
};

}  // namespace pev::engine
