/*
 * Answers the booster buttons' questions from the player's consumables, the current level and the
 * tutorial list. Nothing is cached, so each call reads the data as it stands.
 */
#include "boosters/bottom/bottom_booster_model.h"

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "gameplay/board/i_tutorial_controller.h"

namespace pev {

void BottomBoosterModel::Constructor(std::shared_ptr<PlayerData> playerData,
                                     di::Optional<CoreDataModel> coreDataModel,
                                     di::Optional<ITutorialController> tutorialControllerBase) {
    _playerData = std::move(playerData);
    _coreDataModel = coreDataModel.Get();
    _tutorialControllerBase = tutorialControllerBase.Get();
}

std::int64_t BottomBoosterModel::GetBoosterCount(const std::string& gpBoosterName) const {
    if (!_playerData) return 0;
    // A booster with no consumable entry counts as zero owned.
    auto item = _playerData->ConsumableData().Item(gpBoosterName);
    return item ? item->Amount() : 0;
}

bool BottomBoosterModel::HasBooster(const std::string& gpBoosterName) const {
    return GetBoosterCount(gpBoosterName) > 0;
}

std::int32_t BottomBoosterModel::GetBoosterOpenLevel(const ITutorialDefinition* tutorial) const {
    if (tutorial == nullptr) return ITutorialController::kNoTutorialLevel;
    // This value stands when there is no tutorial controller to ask.
    std::int32_t level = ITutorialController::kUnlistedTutorialLevel;
    if (_tutorialControllerBase) _tutorialControllerBase->TryGetTutorialLevel(tutorial, level);
    return level;
}

bool BottomBoosterModel::CanUnLockBooster(const ITutorialDefinition* tutorial) const {
    const int current = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
    // With a tutorial listed at level 5, level 4 stays locked and level 5 opens. Without a
    // tutorial the threshold is -1, so even the fallback level 0 passes.
    return current >= GetBoosterOpenLevel(tutorial);
}

}  // namespace pev
