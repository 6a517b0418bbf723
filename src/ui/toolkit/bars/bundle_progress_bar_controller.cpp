/*
 * Makes the slider's object active at start, then copies the downloader's progress into the slider
 * on each slow late tick; without a slider both steps do nothing.
 */
#include "ui/toolkit/bars/bundle_progress_bar_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/slider.h"
#include "startup/bundles/bundle_downloader_collection.h"

namespace pev {

void BundleProgressBarController::Start() {
    if (_slider) _slider->gameObject()->SetActive(true);
}

void BundleProgressBarController::SlowLateTick() {
    if (_slider)
        _slider->SetValue(_bundleDownloader ? _bundleDownloader->DownloadProgress() : 0.0f);
}

}  // namespace pev
