/*
 * Turns the token asset's text-keyed tables into number-keyed maps on load, and looks up rewarded
 * campaign tokens by description.
 */
#include "ui/buttons/services/analytics_sinks.h"

#include <charconv>

#include "platform/engine/debug.h"

namespace pev {

namespace {

void ReadNumbered(const std::map<std::string, std::string>& from,
                  std::map<std::int32_t, std::string>& into) {
    for (const auto& [key, token] : from) {
        std::int32_t number = 0;
        const auto* end = key.data() + key.size();
        const auto [at, error] = std::from_chars(key.data(), end, number);
        // The whole key must be a number that fits 32 bits: "12a" stops early, " 12" does not
        // parse and "99999999999" overflows, so all three are skipped.
        if (key.empty() || error != std::errc() || at != end) {
            engine::Debug::LogError(std::string(EventTokenCollection::kBadNumber) + key);
            continue;
        }
        // Keys are visited in text order and a later one overwrites: with "07" and "7", the token
        // of "7" stays.
        into[number] = token;
    }
}

}  // namespace

std::string EventTokenCollection::GetRewardedCampaignToken(const std::string& description) const {
    if (description == "CampaignAfternoon") return Rewarded_Show_CampaignAfternoon;
    if (description == "CampaignMondayNight") return Rewarded_Show_CampaignMondayNight;
    if (description == "CampaignMorning") return Rewarded_Show_CampaignMorning;
    if (description == "CampaignNewWeek") return Rewarded_Show_CampaignNewWeek;
    if (description == "CampaignMondayAfternoon") return Rewarded_Show_CampaignMondayAfternoon;
    if (description == "CampaignNight") return Rewarded_Show_CampaignNight;
    // The member name lacks "Campaign" here, so it cannot be derived from the description.
    if (description == "CampaignOutLives") return Rewarded_Show_OutLives;
    return {};
}

void EventTokenCollection::OnLoaded() {
    ReadNumbered(levelTokensText, LevelTokens);
    ReadNumbered(roomCompleteText, RoomComplete);
}

}  // namespace pev
