/*
 * Picks the edition of a popup name in two steps: SetLevelState() reads the state from the
 * injected lists, and VariantAction() maps the stored value to one of the names passed in.
 * VariantAction() does not refresh the state, so SetLevelState() has to run first.
 */
#include "levelend/hard_levels/hard_level_variants.h"

#include <utility>

namespace pev {

void HardLevelAbstractVariant::Construct(di::Optional<HardLevelsBaseSO> hardLevelSO) {
    _hardLevelSO = std::move(hardLevelSO).Get();
}

void HardLevelAbstractVariant::SetLevelState() {
    // 0 lies outside the HardLevelState values 1 to 3, so VariantAction() takes its default branch
    // and returns currentPopup.
    _levelState = _hardLevelSO ? _hardLevelSO->GetLevelState() : 0;
}

std::string HardLevelAbstractVariant::VariantAction(const std::string& currentPopup,
                                                    const std::string& hard,
                                                    const std::string& superHard,
                                                    const std::string& normal) {
    switch (_levelState) {
        case HardLevelState::Hard:
            return hard;
        case HardLevelState::SuperHard:
            return superHard;
        case HardLevelState::Normal:
            return normal;
        default:
            return currentPopup;
    }
}

}  // namespace pev
