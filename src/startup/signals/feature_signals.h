/*
 * Declares signal records nested in marker structs that serve only as scopes, so the record's own
 * type says what happened. Most are empty; two carry a timer's text, and the chest record carries
 * a position with gifts. That record is the only one with hand-written copying, because its gifts
 * must be duplicated through Copy().
 */
#pragma once

#include <string>

#include "foundation/player_data/consumable_data.h"
#include "platform/engine/math/vector3.h"

namespace pev {

// Signal families of the live features: the daily event, campaigns, the battle pass and the
// shop rewards.

struct IDailyEventOpenChestPopoverEvent {
    struct DailyEventOpenChestPopoverEvent {
        engine::Vector3 Position;
        ConsumableData Gifts;

        // Declaring a copy constructor suppresses the implicit default one, so it is requested
        // explicitly.
        DailyEventOpenChestPopoverEvent() = default;
        // A copy gets gift items of its own.
        DailyEventOpenChestPopoverEvent(const DailyEventOpenChestPopoverEvent& other)
            : Position(other.Position), Gifts(other.Gifts.Copy()) {}
        DailyEventOpenChestPopoverEvent& operator=(const DailyEventOpenChestPopoverEvent& other) {
            // Self-assignment changes nothing, so the gifts are not duplicated for it.
            if (this != &other) {
                Position = other.Position;
                // Uses Copy() as the copy constructor does; the two must stay in step, or assigned
                // records would treat their gifts differently from constructed ones.
                Gifts = other.Gifts.Copy();
            }
            return *this;
        }
        // The copy operations above suppress the implicit moves. Without these defaults, std::move
        // on a record would quietly fall back to duplicating the gifts.
        DailyEventOpenChestPopoverEvent(DailyEventOpenChestPopoverEvent&&) = default;
        DailyEventOpenChestPopoverEvent& operator=(DailyEventOpenChestPopoverEvent&&) = default;
        ~DailyEventOpenChestPopoverEvent() = default;
    };
    struct DailyEventPopupoverClose {};
};

struct ICampaignSystem {
    struct OnIAPWhileActiveDurationTimerFinished {};
    struct OnRewardedWhileActiveDurationTimerFinished {};
    struct OnRewardedBannerLifeDurationTimerFinished {};
    struct OnIAPBeforeItBeginsDurationTimerFinished {};
    struct ControlIAPCampaignState {};
    struct ControlRewardedCampaignState {};
    struct OnRewardedCampaignWatched {};
    struct OnRewardedCampaignWatchedTest {};
    struct OnRewardedBannerLifeWatched {};
    struct OnRewardedCampaignInoutAnimationFinish {};
    struct OnIAPCampaignInoutAnimationFinish {};
    // The time travels as text, not as a number. The rewarded campaign has its own type with the
    // same field, so a handler for one does not receive the other.
    struct OnIAPCampaignWhileActiveDurationChanged {
        std::string TimerText;
    };
    struct OnRewardedCampaignWhileActiveDurationChanged {
        std::string TimerText;
    };
    struct TestUserActions {};
    struct OnBannerIAPCampaignPlayOnDurationTimerFinished {};
};

struct IBattlePassTutorialEvent {
    struct BattlePassScreenOpenedForTutorial {};
    struct BattlePassTutorialScrollAnimationStart {};
    struct BattlePassTutorialScrollAnimationFinished {};
    struct BattlePassTutorialOnClaim {};
};

struct IShopRewardsTutorialEvent {
    struct TutorialRewardClaimed {};
    struct SlideToMainTab {};
};

}  // namespace pev
