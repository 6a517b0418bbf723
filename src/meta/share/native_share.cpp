/*
 * Renders the share card to a file and passes it with a text to the platform share sheet. Either
 * share signal calls Share, which starts CaptureRoutine; once the file is written, that starts
 * SharingRoutine, which waits for the app's focus to return. _appProcessing is true during that
 * wait and makes Share turn new requests away. The subscriptions last from enable to disable.
 */
#include "meta/share/native_share.h"

#include <filesystem>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/rendering/camera_render.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/sdk/share_sheet.h"
#include "startup/signals/meta_signals.h"

namespace pev {

std::string NativeShare::PicturePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / kPictureName)
        .string();
}

std::string NativeShare::ShareText() const {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(kShareTextKey) + " " + shareLink;
}

void NativeShare::OnEnable() {
    // Construct has to come before the component is enabled: without a bus, the share signals stay
    // unheard until the next enable.
    if (_signalBus) {
        shareButton_ = _signalBus->Subscribe<IShareScreenShoot::OnShareButton>(
            [this](const IShareScreenShoot::OnShareButton&) { Share(); });
        shareClick_ = _signalBus->Subscribe<IShareScreenShoot::OnShareButtonClick>(
            [this](const IShareScreenShoot::OnShareButtonClick&) { Share(); });
    }
    focus_ = engine::Application::focusChanged().Subscribe(
        [this](bool focused) { _applicationFocus = focused; });
}

void NativeShare::OnDisable() {
    shareButton_.Reset();
    shareClick_.Reset();
    focus_.Reset();
    // The routines stop with the component; a share still out must not block the next one.
    _screenShootCor = {};
    _appShareCor = {};
    _appProcessing = false;
}

// A click that fires both signals runs this twice. The second call stops the capture still waiting
// for the end of the frame and starts a new one, so one picture results. With a share already out,
// it returns before starting anything.
void NativeShare::Share() {
    if (_screenShootCor && !_screenShootCor.IsDone()) StopCoroutine(_screenShootCor);
    _screenShootCor = {};
    if (_appProcessing) return;
    _screenShootCor = StartCoroutine(CaptureRoutine());
}

engine::Routine NativeShare::CaptureRoutine() {
    co_yield engine::WaitForEndOfFrame();
    if (!_camera) {
        engine::Debug::LogError("NativeShare | no share camera");
        co_return;
    }
    // The 512 x 512 target is the render's own and is gone once the pixels are read.
    auto picture = engine::CameraRender::RenderToTexture(*_camera, kPictureSide, kPictureSide);
    if (!picture) co_return;
    engine::DecodedImage image{picture->width(), picture->height(), picture->GetRawRGBA()};
    image.pngAlpha = false;
    picture.reset();
    const std::string path = PicturePath();
    std::string error;
    if (!engine::ImageCodec::WriteFile(path, image, error)) {
        engine::Debug::LogError("NativeShare | cannot write '" + path + "': " + error);
        co_return;
    }
    // Runs as a coroutine with its own handle, so stopping _screenShootCor in a later Share does
    // not cut off the wait for focus.
    _appShareCor = StartCoroutine(SharingRoutine(path, ShareText()));
}

// Both strings are taken by value because the routine outlives the locals of CaptureRoutine. The
// loop ends when the focus subscription made in OnEnable sets _applicationFocus again.
engine::Routine NativeShare::SharingRoutine(std::string path, std::string text) {
    _appProcessing = true;
    // Focus counts from the hand-over on: the sheet takes it away after this call.
    _applicationFocus = false;
    sdk::IShareSheet::Instance()->Share(sdk::ShareRequest::ForFile(std::move(text), path));
    while (!_applicationFocus) co_yield nullptr;
    _appProcessing = false;
}

}  // namespace pev
