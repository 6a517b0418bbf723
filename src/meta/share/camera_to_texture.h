#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

// Room photos: a square of the screen's width cut from the vertical middle of the main
// camera's view, written as a JPEG into the data folder. A later photo of the same room
// replaces the file.
class CameraToTexture : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "CameraToTexture";

    // The photo's name without its extension: "Decoration_{room}_ScreenShot".
    static std::string PhotoName(std::int32_t room);
    // The square read from a full render of a screen of that size (x 0, y = h/2 - w/2).
    struct ReadRectangle {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static ReadRectangle ReadRect(int screenWidth, int screenHeight);
    // Renders `camera` at the screen's size and writes the middle square to the data folder
    // under `name` + ".jpg" (by a temporary file and a rename). False, logged, when there is
    // no camera, the name would leave the data folder or the file cannot be written.
    static bool Capture(engine::Camera* camera, const std::string& name);

    // The scene's main camera at the moment of the call.
    bool GetScreenshotFromCamera(const std::string& name);

    int CaptureWidth() const { return _captureWidth; }
    int CaptureHeight() const { return _captureHeight; }

  protected:
    engine::Ref<engine::Camera> camera;
    int _captureWidth = 0;
    int _captureHeight = 0;
};

// The same with the main camera of the moment the component first ran.
class CameraToTextureBackRoom : public CameraToTexture {
  public:
    static constexpr const char* kTypeName = "CameraToTextureBackRoom";

    bool GetScreenshotFromCamera(const std::string& name);

  protected:
    void Start() override;
};

// Development aid beside a CameraToTexture: the K key, or the flag, takes the photo "test"
// once the frame is drawn.
class CameraToTextureTester : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "CameraToTextureTester";
    static constexpr const char* kTestPhoto = "test";

    bool _captureScreenshot = false;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine CaptureAtEndOfFrame();
    engine::Ref<CameraToTexture> _cameraToTexture;
};

}  // namespace pev
