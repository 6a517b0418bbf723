#pragma once

#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "purchases/products/kestrova_products.h"

namespace pev {

// The campaign's four stages: the package each sells and the decoration its popup shows,
// both indexed by stage.
class RemoveAdsCampaignData : public engine::DataAsset {
  public:
    std::vector<engine::Ref<KestrovaIAPPackageProductSO>> removeAdsProducts;
    std::vector<engine::Ref<const engine::ObjectTemplate>> removeAdsPopup;

    const std::vector<engine::Ref<KestrovaIAPPackageProductSO>>& RemoveAdsProducts() const {
        return removeAdsProducts;
    }
    const std::vector<engine::Ref<const engine::ObjectTemplate>>& RemoveAdsPopup() const {
        return removeAdsPopup;
    }
};

}  // namespace pev
