/*
 * Pays a quest's meta reward and later shows it flying out of a chest, as two separate chain
 * elements. GiveMetaReward makes the grant; MetaRewardChestClaim hears of it through the
 * controller's OnGiveReward and notes which quest it was for. When the claim's own turn comes, it
 * flies the reward if the loaded room still stands at that quest. The claim must therefore be
 * constructed before the grant, or it has nothing to show.
 */
#include "reward_features/meta_reward/meta_reward_elements.h"

#include "meta/rewards/meta_reward_grant.h"
#include "meta/room/concept_controller.h"
#include "platform/engine/debug.h"

namespace pev {

void GiveMetaReward::Construct(std::shared_ptr<MetaRewardController> metaRewardController,
                               engine::Ref<ConceptLoader> conceptLoader,
                               std::shared_ptr<ConceptDataModel> conceptDataModel) {
    _metaRewardController = std::move(metaRewardController);
    _conceptLoader = conceptLoader;
    _conceptDataModel = std::move(conceptDataModel);
}

void GiveMetaReward::StartElementSequence() {
    const ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    if (!room || !_metaRewardController || !_conceptDataModel) {
        engine::Debug::LogError(kNoRoom, this);
        OnSequenceElementNoAction();
        return;
    }
    // The room index and the last completed quest index together identify what is paid; GiveOnce
    // also gets the data model.
    const auto outcome =
        MetaRewardGrant::GiveOnce(*_metaRewardController, *_conceptDataModel, room->ConceptIndex(),
                                  room->LastCompletedQuestIndex());
    if (outcome == MetaRewardGrant::Outcome::Refused) {
        OnSequenceElementNoAction();
        return;
    }
    OnSequenceElementCompleted();
}

void MetaRewardChestClaim::Construct(
    std::shared_ptr<MetaRewardController> metaRewardController,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    engine::Ref<ConceptLoader> conceptLoader) {
    _metaRewardController = std::move(metaRewardController);
    _inOutControllerReferences = std::move(inOutControllerReferences);
    _conceptLoader = conceptLoader;
    if (!_metaRewardController) return;
    // The event's own arguments are ignored: only the quest is noted, and the reward is looked up
    // when the flight starts. Without a controller there is no subscription, so _granted stays
    // empty.
    _rewardGiven = _metaRewardController->OnGiveReward(
        [this](const std::string&, const ConsumableData&, const EventListsData&) {
            // A grant made while the room loads is a start's late payment, which the display
            // copy took at once: there is nothing left to fly.
            if (_conceptLoader && _conceptLoader->IsLoading()) return;
            _granted = CurrentQuest();
        });
}

std::optional<std::pair<std::int32_t, std::int32_t>> MetaRewardChestClaim::CurrentQuest() const {
    const ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    if (!room) return std::nullopt;
    return std::make_pair(room->ConceptIndex(), room->LastCompletedQuestIndex());
}

void MetaRewardChestClaim::StartElementSequence() {
    const auto quest = CurrentQuest();
    // Two empty optionals compare equal, so the quest must be tested first. A grant noted as (2,
    // 5) matches while the room is at (2, 5), but not once it has moved to (2, 6).
    const bool grantedNow = quest && _granted == quest;
    // Cleared before any exit, so one grant is flown at most once and a rerun without a new grant
    // ends as no action.
    _granted.reset();
    if (!grantedNow || !_metaRewardController) {
        OnSequenceElementNoAction();
        return;
    }
    const auto [found, reward] =
        _metaRewardController->GetRewardIfExist(quest->first, quest->second);
    if (!found) {
        OnSequenceElementNoAction();
        return;
    }
    if (!conceptChestInOutController) {
        engine::Debug::LogError(kNoChest, this);
        // With no flight to bring the items to the bars, they are added to the display data
        // directly. The step still completes, so the chain moves on.
        if (_inOutControllerReferences && _inOutControllerReferences->UIPlayerData)
            _inOutControllerReferences->UIPlayerData->ConsumableData().Add(reward);
        OnSequenceElementCompleted();
        return;
    }
    // The flight may outlast this element, so its end handler holds a checked Ref instead of a
    // bare this. Completion is reported from that handler, not when StartElementSequence returns.
    engine::Ref<MetaRewardChestClaim> self(this);
    InOutController<ConsumableData>::EndAction onEnded = [self] {
        if (self) self->OnSequenceElementCompleted();
    };
    conceptChestInOutController->UsingButtonActivator = false;
    conceptChestInOutController->StartInoutSequence(reward, engine::Vector3{}, onEnded,
                                                    _inOutControllerReferences,
                                                    MetaRewardController::kSource, kLayerOrder);
}

}  // namespace pev
