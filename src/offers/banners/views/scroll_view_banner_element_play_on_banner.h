#pragma once

#include <memory>

#include "levelend/play_on/play_on_banner_state.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "offers/banners/banners_data_converter.h"
#include "offers/banners/banners_system_controller.h"
#include "platform/di/injection.h"
#include "ui/buttons/banners/scroll_view_banner.h"

namespace pev {

// A banner goes into its carousel only where the banner configuration is composed (the
// boot scene binds it for the run).
bool BannerConfigurationComposed(const std::shared_ptr<BannersDataConverter>& converter,
                                 const engine::Object* context);

// Lets the play-on banner into the bar's carousel except at the free play-on. Each asking
// ends a pair forced from the test panel.
class ScrollViewBannerElementPlayOnBanner : public ScrollViewBannerElement {
  public:
    bool BannerOpenCondition() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                   std::shared_ptr<BannersDataModel> bannersDataModel,
                   std::shared_ptr<BannersSystemController> bannersSystemController,
                   di::Optional<BannersDataConverter> bannersDataConverter);

    std::shared_ptr<BannersDataConverter> _bannersDataConverter;

    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::shared_ptr<BannersDataModel> _bannersDataModel;
    std::shared_ptr<BannersSystemController> _bannersSystemController;
};

// Lets the life banner into the life shop's and the retry popups' carousels.
class ScrollViewBannerElementLifeBanner : public ScrollViewBannerElement {
  public:
    bool BannerOpenCondition() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<BannersDataConverter> bannersDataConverter) {
        _bannersDataConverter = std::move(bannersDataConverter).Get();
    }

    std::shared_ptr<BannersDataConverter> _bannersDataConverter;
};

}  // namespace pev
