#pragma once

#include <memory>

#include "levelend/play_on/play_on_banner_state.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "offers/banners/banners_system_controller.h"
#include "platform/di/injection.h"
#include "ui/buttons/banners/scroll_view_banner.h"

namespace pev {

// Lets the play-on banner into the bar's carousel except at the free play-on. Each asking
// ends a pair forced from the test panel.
class ScrollViewBannerElementPlayOnBanner : public ScrollViewBannerElement {
  public:
    bool BannerOpenCondition() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                   std::shared_ptr<BannersDataModel> bannersDataModel,
                   std::shared_ptr<BannersSystemController> bannersSystemController);

    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::shared_ptr<BannersDataModel> _bannersDataModel;
    std::shared_ptr<BannersSystemController> _bannersSystemController;
};

}  // namespace pev
