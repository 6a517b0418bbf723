#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_item.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_unlockables.h"

namespace pev {

// Helpers shared by the campaign features.
struct CampaignSystemExtensions {
    // Comma, line feed, carriage return and space.
    static constexpr std::string_view Separators = ",\n\r ";

    // The pieces of `input` between separators, blank pieces dropped, each converted to T.
    // A piece that is not a T throws std::invalid_argument naming it.
    template <class T>
    static std::vector<T> ParseInputData(std::string_view input) {
        static_assert(std::is_integral_v<T>, "the campaign masks are integers");
        std::vector<T> result;
        std::size_t start = 0;
        while (start <= input.size()) {
            const std::size_t end = input.find_first_of(Separators, start);
            const std::string_view piece = input.substr(
                start, end == std::string_view::npos ? input.size() - start : end - start);
            if (!piece.empty() && piece.find_first_not_of(" \t\n\r\v\f") != std::string_view::npos)
                result.push_back(ParsePiece<T>(piece));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return result;
    }

    // The reward's items in the fixed leaf order, amounts of 0 left out, uncapped.
    static ConsumableData GetProductConsumableData(const Guaranteed& guaranteed);
    // None for 0; else a new uncapped item.
    static std::optional<ConsumableItem> GetConsumableItem(const std::string& name,
                                                           std::int32_t value);
    static std::int64_t DayToSecond(float dayCount);
    static float SecondToDay(float secondCount);
    // The one countdown text of the campaigns.
    static std::string GetFormattedTimerStringWithDays(std::int64_t seconds);

  private:
    template <class T>
    static T ParsePiece(std::string_view piece) {
        const std::string_view trimmed = Trim(piece);
        std::string_view digits = trimmed;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        T value{};
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            throw std::invalid_argument("'" + std::string(trimmed) + "' is not a whole number");
        return value;
    }
    static std::string_view Trim(std::string_view text);
};

}  // namespace pev
