#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

// Shares the share card: once the frame is drawn, the share camera renders a 512 x 512
// picture, written as "FerrowindShare.png" in the data folder, which goes with the share
// text to the platform share sheet. One capture per click (a click fires two share signals),
// and none while a share is still out; the share counts as out until the app has its focus
// back, or until this component is disabled, so it never stays blocked.
class NativeShare : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "NativeShare";
    static constexpr const char* kPictureName = "FerrowindShare.png";
    static constexpr const char* kShareTextKey = "Description_Share_Scene";
    static constexpr int kPictureSide = 512;

    // Editor fields: the share camera and the link the text ends with.
    engine::Ref<engine::Camera> _camera;
    std::string shareLink;

    void Construct(std::shared_ptr<di::SignalBus> signalBus) { _signalBus = std::move(signalBus); }

    void Share();
    static std::string PicturePath();
    // The localised share text, one space, the link.
    std::string ShareText() const;
    bool AppProcessing() const { return _appProcessing; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine CaptureRoutine();
    engine::Routine SharingRoutine(std::string path, std::string text);

    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Coroutine _screenShootCor;
    engine::Coroutine _appShareCor;
    bool _applicationFocus = true;
    bool _appProcessing = false;
    Subscription shareButton_;
    Subscription shareClick_;
    Subscription focus_;
};

}  // namespace pev
