#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "offers/tiers/tier_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// The rules of the price tier: up one after an offer's first purchase, down one when the last
// bought kind comes back unbought or when enough offers expired since the last change.
class TierManager {
  public:
    static constexpr int MAX_TIER_LEVEL = 4;
    static constexpr int MIN_TIER_LEVEL = 1;
    static constexpr int EXPIRED_OFFER_LIMIT = 10;

    PEV_INJECT(TierManager, std::shared_ptr<TierDataModel> tierDataModel)
        : _tierDataModel(std::move(tierDataModel)) {}

    int TierLevel() const { return _tierDataModel->TierLevel(); }
    int MaxTierLevel() const { return MAX_TIER_LEVEL; }

    // `boughtOfferType`: the kind name of the bought offer's controller.
    void IncreaseTierLevel(std::string_view boughtOfferType);
    // Counts one more expired offer and lowers the tier when `boughtOfferType` is the last
    // bought kind or the count reached the limit.
    void TryDecreaseTierLevel(std::string_view boughtOfferType);
    void DecreaseTierLevel();

  private:
    static int Clamped(int level);

    std::shared_ptr<TierDataModel> _tierDataModel;
};

}  // namespace pev
