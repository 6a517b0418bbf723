#pragma once

#include <cstdint>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// Signals that feed the analytics handlers. The three analytics families derive their
// signals from one base record each; a handler of one signal never hears its siblings or
// its base, since the bus matches exact types.

struct IAnalyticVirtualCurrencyEvent {
    struct EventBase {
        std::string Source;
        pev::ConsumableData ConsumableData;
        pev::EventListsData EventListsData;
        std::int32_t CurrentLevel = 0;
        std::int32_t LevelName = 0;
        std::int32_t SubLevel = 0;
        std::int32_t RevisionNumber = 0;

        EventBase() = default;
        // A copy gets items of its own, so a handler that keeps it never shares the
        // producer's change set.
        EventBase(const EventBase& other)
            : Source(other.Source),
              ConsumableData(other.ConsumableData.Copy()),
              EventListsData(other.EventListsData),
              CurrentLevel(other.CurrentLevel),
              LevelName(other.LevelName),
              SubLevel(other.SubLevel),
              RevisionNumber(other.RevisionNumber) {}
        EventBase& operator=(const EventBase& other) {
            if (this != &other) {
                Source = other.Source;
                ConsumableData = other.ConsumableData.Copy();
                EventListsData = other.EventListsData;
                CurrentLevel = other.CurrentLevel;
                LevelName = other.LevelName;
                SubLevel = other.SubLevel;
                RevisionNumber = other.RevisionNumber;
            }
            return *this;
        }
        EventBase(EventBase&&) = default;
        EventBase& operator=(EventBase&&) = default;
        ~EventBase() = default;
    };
    struct EarnVirtualCurrency : EventBase {};
    struct SpendVirtualCurrency : EventBase {};
};

struct IAnalyticPopupEvents {
    struct EventBase {
        pev::EventListsData EventListsData;
    };
    struct PopupOpen : EventBase {};
    struct PopupClick : EventBase {};
};

struct IAnalyticPurchaseEvent {
    struct EventBase {
        std::string Currency;
        double Price = 0.0;
        std::string ItemID;
        pev::EventListsData EventListsData;
    };
    struct Purchase : EventBase {};
};

struct ISendLevelDesignEvents {
    struct SendLevelDesignWinEvents {};
    struct SendLevelDesignLoseEvents {};
};

struct ISendMenuPlayPowerUpUsageEvent {
    struct OnMenuPlayPowerUpUsed {
        std::string powerUpType;
    };
};

}  // namespace pev
