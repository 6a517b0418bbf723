/*
 * Builds a plain-text report of the player's state, one value per line. GetPlayerDataLog joins the
 * player's lines with those of the decoration progress, and CreateQALog puts a header in front and
 * sends the result to the engine log. Balances and end times are both looked up by consumable name
 * through Amount. Models that are absent give zero, "Off" or no lines at all, so the report can be
 * made with only part of the state present.
 */
#include "foundation/logging/qa_logger.h"

#include <stdexcept>
#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

const char* OnOff(bool on) {
    return on ? "On" : "Off";
}

}  // namespace

QALogger::QALogger(di::Optional<IDateTimeNowProvider> dateTimeNowProvider,
                   std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<SettingsDataModel> settingsDataModel)
    : _dateTimeNowProvider(std::move(dateTimeNowProvider).Get()),
      _playerData(std::move(playerData)),
      _coreDataModel(std::move(coreDataModel)),
      _settingsDataModel(std::move(settingsDataModel)) {}

void QALogger::CreateQALog(const std::string& methodName, const std::string& logName) const {
    // GetPlayerDataLog is virtual, so lines added by a subclass appear here too. For the names
    // "Open" and "shop" the header is followed by "shop", then "This method called from: Open",
    // then the dump.
    engine::Debug::Log(
        GetPlayerDataLog(std::string(kHeader) + logName + kCalledFrom + methodName + NewLine));
}

std::int64_t QALogger::Amount(const char* name) const {
    // A balance the list does not hold reads as none at all.
    if (!_playerData) return 0;
    const auto item = _playerData->ConsumableData().Item(name);
    return item ? item->Amount() : 0;
}

std::string QALogger::EndTimeLine(const char* label, const char* name) const {
    // Unlimited items keep their end time, in Unix seconds, in the amount field.
    const std::int64_t endTime = Amount(name);
    // Covers a missing item, a zero and a negative value alike. An end time already past is still
    // printed as a date, because nothing here compares it with the clock.
    if (endTime < 1) return std::string(label) + " End Time: None";
    try {
        // A stored 86400 gives midnight UTC on 2 January 1970. The conversion throws
        // std::out_of_range for a stamp it cannot represent, which selects the raw number below.
        const DateTime end = DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(endTime);
        return Format(Culture::Current(), "{0} End Time: {1} (UTC)", label, end);
    } catch (const std::out_of_range&) {
        // A corrupt stamp beyond the calendar still shows what is stored.
        return Format("{0} End Time: {1} (Unix seconds)", label, endTime);
    }
}

std::string QALogger::GetPlayerDataLog(const std::string& log) const {
    return PlayerLines(log) + ConceptLines();
}

std::string QALogger::PlayerLines(const std::string& log) const {
    using Names = ConsumableNames;
    std::string out = log;
    // Ends each value with a line feed, including the last, so ConceptLines can be appended
    // directly.
    auto line = [&out](std::string text) {
        out += text;
        out += NewLine;
    };
    // Dates follow the current culture, so their layout can differ between devices.
    const Culture& culture = Culture::Current();
    if (_dateTimeNowProvider) {
        line(Format("Is using network time: {0}", _dateTimeNowProvider->IsUsingNetworkTime()));
        line(Format(culture, "Device time: {0} (UTC)", _dateTimeNowProvider->UtcNow()));
        line(Format(culture, "Device time: {0} (Local)", _dateTimeNowProvider->Now()));
    }
    // A missing core model reads as level 0, and further down as not a buyer.
    line(Format("Current level: {0}", _coreDataModel ? _coreDataModel->CurrentLevel() : 0));
    line(Format("Coin count: {0}", Amount(Names::VirtualCurrency)));
    line(Format("Star count: {0}", Amount(Names::MetaCurrency)));
    line(Format("GPBooster1 Count: {0}", Amount(Names::GPBooster1)));
    line(Format("GPBooster2 Count: {0}", Amount(Names::GPBooster2)));
    line(Format("GPBooster3 Count: {0}", Amount(Names::GPBooster3)));
    line(Format("GPBooster4 Count: {0}", Amount(Names::GPBooster4)));
    line(Format("MPPowerUp1 Count: {0}", Amount(Names::MPPowerUp1)));
    line(Format("MPPowerUp2 Count: {0}", Amount(Names::MPPowerUp2)));
    line(Format("MPPowerUp3 Count: {0}", Amount(Names::MPPowerUp3)));
    line(EndTimeLine("MPPowerUpUnlimited1", Names::MPPowerUpUnlimited1));
    line(EndTimeLine("MPPowerUpUnlimited2", Names::MPPowerUpUnlimited2));
    line(EndTimeLine("MPPowerUpUnlimited3", Names::MPPowerUpUnlimited3));
    line(Format("Life Count: {0}", Amount(Names::Energy)));
    line(EndTimeLine("Life (Unlimited)", Names::UnlimitedEnergy));
    line(Format("Has remove ads: {0}", Amount(Names::RemoveAds)));
    line(Format("Is buyer: {0}", _coreDataModel && _coreDataModel->IsBuyer()));
    // Music and sound are stored as numbers, and a value above zero counts as on. Without a
    // settings model all four switches read "Off".
    const bool music = _settingsDataModel && _settingsDataModel->Music() > 0;
    const bool sound = _settingsDataModel && _settingsDataModel->Sound() > 0;
    line(std::string("Music: ") + OnOff(music));
    line(std::string("Sound: ") + OnOff(sound));
    line(std::string("Vibration: ") + OnOff(_settingsDataModel && _settingsDataModel->Vibration()));
    line(std::string("Notification: ") +
         OnOff(_settingsDataModel && _settingsDataModel->Notification()));
    return out;
}

std::string QALogger::ConceptLines() const {
    if (!_conceptDataModel) return {};
    std::string out = Format("Current Decor Area: {0}", _conceptDataModel->CurrentConcept());
    out += NewLine;
    out += "Completed Quests List: ";
    const auto& quests = _conceptDataModel->CurrentCompletedQuests();
    // Pairs each quest with its position counted from 1: quests 4 and 7 give "1-4, 2-7, ", with
    // the last comma and space kept. An empty list leaves just the label.
    for (std::size_t i = 0; i < quests.size(); ++i) out += Format("{0}-{1}, ", i + 1, quests[i]);
    out += NewLine;
    out += Format("Concept Reward Claimed: {0}", _conceptDataModel->RewardClaimed());
    out += NewLine;
    return out;
}

}  // namespace pev
