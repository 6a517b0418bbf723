/*
 * Declares records that carry at most one value, with the type itself telling how or why something
 * happened. Play-on results are split by cause, out of moves or timeout, and by route, so records
 * with identical fields are still different signals. Numeric fields default to zero.
 */
#pragma once

#include <cstdint>
#include <string>

namespace pev {

// Value signals of the match-3D gameplay package, and the gameplay families whose signals
// are objects nested in a marker interface.

struct PevSignalPlayOnFail {};

// An integer amount, although the name may read like a flag: `{2}` means withSpace is 2.
struct PevSignalPlayOnSuccessOutOfMoves {
    std::int32_t withSpace = 0;
};

struct PevSignalPlayOnSuccessOutOfMovesRewarded {
    std::int32_t withSpace = 0;
};

// Time amounts are 64-bit, unlike the 32-bit withSpace, so a handler should not narrow them.
struct PevSignalPlayOnSuccessTimeout {
    std::int64_t withTime = 0;
};

struct PevSignalPlayOnSuccessTimeoutRewarded {
    std::int64_t withTime = 0;
};

struct PevSignalPlayOnBannerPurchaseSuccessTimeout {
    std::int64_t withTime = 0;
};

struct PevSignalPlayOnBannerPurchaseSuccessOutOfMoves {
    std::int32_t withSpace = 0;
};

struct PevSignalStandardItemSelected {};

struct PevSignalStandardItemMoveDone {};

struct PevSignalFirstInput {};

struct PevSignalStarRewardedSuccess {};

struct PevSignalLevelReachChestClose {};

struct PevSignalStarReachChestClose {};

struct PevSignalPurchaseCompleteEvent {};

// The goal system's events.
struct IGoalEvents {
    struct OnItemCollected {
        std::int32_t ItemId = 0;
    };
    // Carries the same field as OnItemCollected, so only the type tells a handler which direction
    // to count.
    struct OnItemUnCollected {
        std::int32_t ItemId = 0;
    };
};

struct IPevSignalCrownItemsEvents {
    struct HourglassMoveDone {
        std::int32_t IncreaseTimeCount = 0;
    };
};

struct IPevSignalBottomBoosterEvents {
    struct FreezeStart {
        float FreezeTime = 0.0f;
    };
    struct UndoUse {};
};

struct IPevSignalMenuPlayEvents {
    struct MenuPlayRocketUIStart {};
    struct MenuPlayHourglassUIStart {};
};

struct IPevSignalDailyEventGameplayEvents {
    struct DailyEventItemCollect {
        // Inside this record the name hides the class pev::DailyEventType; the value is a plain
        // string.
        std::string DailyEventType;
    };
    struct DailyEventItemCollectCount {
        std::int32_t CollectCount = 0;
    };
};

}  // namespace pev
