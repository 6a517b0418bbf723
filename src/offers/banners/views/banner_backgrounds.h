#pragma once

#include <memory>
#include <vector>

#include "offers/banners/banners_system_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The banners' backgrounds: one per price type, and the life banner's rewards picture.
class BannerBgHelperSO : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "BannerBgHelperSO";
    static constexpr const char* kDefaultAsset = "offers/banners/BannerBgHelper";

    struct BannerTypeBgDictionaryData {
        BannersPriceType priceType = BannersPriceType::LowPrice;
        engine::Ref<engine::ObjectTemplate> background;
    };

    std::vector<BannerTypeBgDictionaryData> _bannerTypeBgDictionary;
    engine::Ref<engine::ObjectTemplate> _lifeBannerRewards;

    // Null when the price type has no background.
    const engine::ObjectTemplate* GetBannerBg(BannersPriceType priceType) const;
};

// Builds the banner's background for the pair it shows, or the life rewards picture.
class BgBannerInitializer : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> _instantiateParent;
    engine::Ref<BannerBgHelperSO> _bannerBgHelper;
    bool _bannerLifeActive = false;

  protected:
    void Start() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BannersSystemController> bannersSystemController);

    std::shared_ptr<BannersSystemController> _bannersSystemController;
};

}  // namespace pev
