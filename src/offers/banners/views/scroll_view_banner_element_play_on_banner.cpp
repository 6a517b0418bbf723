#include "offers/banners/views/scroll_view_banner_element_play_on_banner.h"

#include <utility>

namespace pev {

void ScrollViewBannerElementPlayOnBanner::Construct(
    std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
    std::shared_ptr<BannersDataModel> bannersDataModel,
    std::shared_ptr<BannersSystemController> bannersSystemController) {
    _playOnCommonDataModel = std::move(playOnCommonDataModel);
    _bannersDataModel = std::move(bannersDataModel);
    _bannersSystemController = std::move(bannersSystemController);
}

bool ScrollViewBannerElementPlayOnBanner::BannerOpenCondition() {
    if (_bannersSystemController) _bannersSystemController->CloseTestUserSettings();
    const bool freePlayOn = _playOnCommonDataModel &&
                            _playOnCommonDataModel->GameFailCount() == 1 &&
                            !_playOnCommonDataModel->HasPlayerGetFreePlayOn();
    return !freePlayOn;
}

}  // namespace pev
