/*
 * Decides whether a banner may enter its carousel. Both elements require a composed banner
 * configuration; the play-on one also ends a forced test pair and holds the banner back while the
 * free play-on is on offer.
 */
#include "offers/banners/views/scroll_view_banner_element_play_on_banner.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

void ScrollViewBannerElementPlayOnBanner::Construct(
    std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
    std::shared_ptr<BannersDataModel> bannersDataModel,
    std::shared_ptr<BannersSystemController> bannersSystemController,
    di::Optional<BannersDataConverter> bannersDataConverter) {
    _bannersDataConverter = std::move(bannersDataConverter).Get();
    _playOnCommonDataModel = std::move(playOnCommonDataModel);
    _bannersDataModel = std::move(bannersDataModel);
    _bannersSystemController = std::move(bannersSystemController);
}

bool ScrollViewBannerElementPlayOnBanner::BannerOpenCondition() {
    // Comes before the conditions, so it happens even when the answer is no.
    if (_bannersSystemController) _bannersSystemController->CloseTestUserSettings();
    // True at a fail count of 1 while the free play-on has not been taken; at a count of 2, or
    // without the model, it no longer blocks the banner.
    const bool freePlayOn = _playOnCommonDataModel &&
                            _playOnCommonDataModel->GameFailCount() == 1 &&
                            !_playOnCommonDataModel->HasPlayerGetFreePlayOn();
    // During the free play-on the second check is skipped, so no warning about the configuration
    // is logged then.
    return !freePlayOn && BannerConfigurationComposed(_bannersDataConverter, this);
}

bool ScrollViewBannerElementLifeBanner::BannerOpenCondition() {
    return BannerConfigurationComposed(_bannersDataConverter, this);
}

// Logs on each failed call, with the asking element as context.
bool BannerConfigurationComposed(const std::shared_ptr<BannersDataConverter>& converter,
                                 const engine::Object* context) {
    if (converter) return true;
    engine::Debug::LogWarning(
        "ScrollViewBannerElement | The banner configuration is not composed; no banner is shown.",
        context);
    return false;
}

}  // namespace pev
