/*
 * Takes screenshots through one process-wide reader callback. Both file-writing calls go through
 * CaptureScreenshotAsTexture, which has the reader fill a new texture, and then hand its pixels to
 * ImageCodec. Failures are logged where they are detected, so callers only pass on null or false.
 */
#include "platform/engine/rendering/screen_capture.h"

#include <filesystem>

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/rendering/image_codec.h"

namespace pev::engine {

namespace {

// Built on first use and empty until SetReader stores a callable; storing an empty Reader brings
// back the headless state.
ScreenCapture::Reader& CurrentReader() {
    static ScreenCapture::Reader reader;
    return reader;
}

}  // namespace

void ScreenCapture::SetReader(Reader reader) {
    CurrentReader() = std::move(reader);
}

bool ScreenCapture::HasReader() {
    return static_cast<bool>(CurrentReader());
}

std::unique_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    if (!CurrentReader()) {
        Debug::LogError("Screen capture: nothing is drawn in a headless run");
        return nullptr;
    }
    auto tex = std::make_unique<Texture2D>();
    if (!CurrentReader()(*tex)) {
        Debug::LogError("Screen capture: the last frame could not be read");
        return nullptr;
    }
    tex->SetName("Screenshot");
    return tex;
}

bool ScreenCapture::CaptureScreenshot(const std::string& relativePath) {
    namespace fs = std::filesystem;
    const fs::path rel(relativePath);
    bool inside = !relativePath.empty() && rel.is_relative();
    // Any ".." part is refused, even where the path would resolve inside: "shots/../a.png" fails
    // on its second part.
    for (const auto& part : rel)
        if (part == "..") inside = false;
    if (!inside) {
        Debug::LogError("Screen capture: '" + relativePath + "' is not a path in the data folder");
        return false;
    }
    return WriteScreenshotTo((fs::path(Application::persistentDataPath()) / rel).string());
}

bool ScreenCapture::WriteScreenshotTo(const std::string& path, PngCompression png) {
    auto tex = CaptureScreenshotAsTexture();
    if (!tex) return false;
    // pngAlpha keeps its default of true, so a PNG is written with its alpha channel.
    DecodedImage img{tex->width(), tex->height(), tex->GetRawRGBA()};
    std::string error;
    if (!ImageCodec::WriteFile(path, img, error, png)) {
        Debug::LogError("Screen capture: cannot write '" + path + "': " + error);
        return false;
    }
    return true;
}

}  // namespace pev::engine
