/*
 * Moves the stored tier one step up or down within its limits, and restarts the count of expired
 * offers with each step.
 */
#include "offers/tiers/tier_manager.h"

#include <algorithm>

namespace pev {

int TierManager::Clamped(int level) {
    // At the top, 4 + 1 = 5 comes back as 4; at the bottom, 1 - 1 = 0 comes back as 1.
    return std::max(std::min(level, MAX_TIER_LEVEL), MIN_TIER_LEVEL);
}

void TierManager::IncreaseTierLevel(std::string_view boughtOfferType) {
    // A level stored out of range (the QA panel) comes back into range here.
    const int level = Clamped(_tierDataModel->TierLevel() + 1);
    _tierDataModel->UpdateModel(level, std::string(boughtOfferType), 0, false);
}

void TierManager::TryDecreaseTierLevel(std::string_view boughtOfferType) {
    // Counted before the test, so the tenth expired offer itself triggers the decrease: 9 becomes
    // 10 and meets the limit.
    _tierDataModel->SetExpiredOfferCount(_tierDataModel->ExpiredOfferCount() + 1);
    if (_tierDataModel->LastBoughtOfferType() == boughtOfferType ||
        _tierDataModel->ExpiredOfferCount() >= EXPIRED_OFFER_LIMIT) {
        DecreaseTierLevel();
    }
}

void TierManager::DecreaseTierLevel() {
    const int level = Clamped(_tierDataModel->TierLevel() - 1);
    // Runs at the lowest tier as well: the level stays 1, but the last bought type and the count
    // are still cleared.
    _tierDataModel->UpdateModel(level, std::string(), 0, false);
}

}  // namespace pev
