/*
 * Turns what a camera sees into a square picture file in the data folder. Capture does the whole
 * job: it checks the camera and the name, renders at screen size, copies the middle rows into a
 * square buffer and hands that to the codec. The two GetScreenshotFromCamera methods differ in
 * when they look up the main camera, at the call or once in Start. The tester reaches the same
 * path through a routine that waits for the end of the frame.
 */
#include "meta/share/camera_to_texture.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/input.h"
#include "platform/engine/rendering/camera_render.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/screen.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {

namespace {

constexpr const char* kLog = "CameraToTexture | ";

// Accepts a bare file name: "test" passes, while "a/b" is refused for its parent path and an
// absolute path for not being relative. "." and ".." have no parent path, so they need the
// comparison by name.
bool InsideDataFolder(const std::string& name) {
    if (name.empty()) return false;
    const std::filesystem::path path(name);
    if (!path.is_relative() || path.has_parent_path()) return false;
    return name != "." && name != "..";
}

}  // namespace

std::string CameraToTexture::PhotoName(std::int32_t room) {
    return "Decoration_" + std::to_string(room) + "_ScreenShot";
}

// The side is the screen's width, so y goes negative on a landscape screen: 1080 x 1920 gives y =
// 960 - 540 = 420, 1920 x 1080 gives y = 540 - 960 = -420. Capture has to cope with both.
CameraToTexture::ReadRectangle CameraToTexture::ReadRect(int screenWidth, int screenHeight) {
    return {0, screenHeight / 2 - screenWidth / 2, screenWidth, screenWidth};
}

bool CameraToTexture::Capture(engine::Camera* camera, const std::string& name) {
    if (camera == nullptr) {
        engine::Debug::LogError(std::string(kLog) + "no main camera for the photo " + name);
        return false;
    }
    if (!InsideDataFolder(name)) {
        engine::Debug::LogError(std::string(kLog) + "'" + name +
                                "' is not a file name in the data folder");
        return false;
    }
    const int screenWidth = engine::Screen::width();
    const int screenHeight = engine::Screen::height();
    const ReadRectangle rect = ReadRect(screenWidth, screenHeight);
    auto render = engine::CameraRender::RenderToTexture(*camera, screenWidth, screenHeight);
    // These two cases return false without a log entry. A width of zero or less must stop here,
    // before it is used to size the buffer.
    if (!render || rect.width <= 0) return false;

    // Rows run from the bottom up; rows of the square outside a landscape screen stay black.
    const std::vector<std::uint8_t> full = render->GetRawRGBA();
    // The pixels are in `full` by now, so the render is let go before the second buffer is
    // allocated.
    render.reset();
    engine::DecodedImage photo{rect.width, rect.height, {}};
    photo.rgba.assign(static_cast<std::size_t>(rect.width) * rect.height * 4, 0);
    for (int row = 0; row < rect.height; ++row) {
        // On a 1920 x 1080 screen rect.y is -420: rows 0 to 419 and 1500 to 1919 of the square
        // have no source and are skipped, and rows 420 to 1499 take screen rows 0 to 1079.
        const int source = rect.y + row;
        if (source < 0 || source >= screenHeight) continue;
        std::copy_n(full.begin() + static_cast<std::ptrdiff_t>(source) * screenWidth * 4,
                    static_cast<std::size_t>(rect.width) * 4,
                    photo.rgba.begin() + static_cast<std::ptrdiff_t>(row) * rect.width * 4);
    }

    // Written beside and renamed by the codec: a reader never sees half a photo.
    const std::string path = AreaCompletedScreenPhotoUI::PhotoPath(name);
    std::string error;
    if (!engine::ImageCodec::WriteFile(path, photo, error)) {
        engine::Debug::LogError(std::string(kLog) + "cannot write '" + path + "': " + error);
        return false;
    }
    return true;
}

// The capture size is recorded before the attempt, so it is set even when the photo fails. The
// camera reference is held for the length of the call alone.
bool CameraToTexture::GetScreenshotFromCamera(const std::string& name) {
    camera = engine::Ref<engine::Camera>(engine::Camera::main());
    _captureWidth = engine::Screen::width();
    _captureHeight = _captureWidth;
    const bool written = Capture(camera.Get(), name);
    camera = {};
    return written;
}

void CameraToTextureBackRoom::Start() {
    camera = engine::Ref<engine::Camera>(engine::Camera::main());
}

// Uses the camera stored by Start and keeps it for the next call.
bool CameraToTextureBackRoom::GetScreenshotFromCamera(const std::string& name) {
    _captureWidth = engine::Screen::width();
    _captureHeight = _captureWidth;
    return Capture(camera.Get(), name);
}

void CameraToTextureTester::Start() {
    _cameraToTexture = engine::Ref<CameraToTexture>(GetComponent<CameraToTexture>());
}

void CameraToTextureTester::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::K) && !_captureScreenshot) return;
    // Cleared before the routine starts, so setting the flag once gives one photo and not one per
    // frame.
    _captureScreenshot = false;
    StartCoroutine(CaptureAtEndOfFrame());
}

engine::Routine CameraToTextureTester::CaptureAtEndOfFrame() {
    co_yield engine::WaitForEndOfFrame();
    if (_cameraToTexture) _cameraToTexture->GetScreenshotFromCamera(kTestPhoto);
}

}  // namespace pev
