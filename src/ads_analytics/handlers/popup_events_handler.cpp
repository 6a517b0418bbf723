/*
 * Sends one analytics event for each popup-open or popup-click signal on the bus. The constructor
 * subscribes both handlers; each one builds a list of integers from the core data model, appends
 * the signal's own integers and passes everything to SendPopupEvent, which hands it to the primary
 * analytics. The level values are read when the signal arrives, so they describe that moment.
 * Dispose ends the listening.
 */
#include "ads_analytics/handlers/popup_events_handler.h"

#include <utility>

#include "platform/sdk/analytics.h"

namespace pev {

namespace {

using Names = sdk::IMainAnalytics;

// A signal without texts yields an empty list, so the event gets a list either way.
EventData::StringList SignalTexts(const EventListsData& lists) {
    return lists.Parameters.value_or(EventData::StringList{});
}

// Appends without looking for equal keys: a name that the signal shares with the handler's own
// entries stays in the list twice, the handler's entry first.
void AppendSignalLongs(EventData::LongList& longs, const EventListsData& lists) {
    if (lists.LongParameters)
        longs.insert(longs.end(), lists.LongParameters->begin(), lists.LongParameters->end());
}

}  // namespace

PopupEventsHandler::PopupEventsHandler(std::shared_ptr<CoreDataModel> coreDataModel,
                                       std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
                                       std::shared_ptr<di::SignalBus> signalBus)
    : _coreDataModel(std::move(coreDataModel)),
      _primaryAnalytics(std::move(primaryAnalytics)),
      _signalBus(std::move(signalBus)) {
    // Without a bus nothing is subscribed, but both event methods can still be called directly.
    if (!_signalBus) return;
    open_ = _signalBus->Subscribe<IAnalyticPopupEvents::PopupOpen>(
        [this](const IAnalyticPopupEvents::PopupOpen& s) { PopupOpenEvent(s); });
    click_ = _signalBus->Subscribe<IAnalyticPopupEvents::PopupClick>(
        [this](const IAnalyticPopupEvents::PopupClick& s) { PopupClickEvent(s); });
}

// The lambdas hold a bare this, so the subscriptions must end before the object does.
PopupEventsHandler::~PopupEventsHandler() {
    Dispose();
}

void PopupEventsHandler::Dispose() {
    open_.Reset();
    click_.Reset();
}

void PopupEventsHandler::PopupOpenEvent(const IAnalyticPopupEvents::PopupOpen& signal) {
    EventData::LongList longs{{Names::kParameterLevel, _coreDataModel->CurrentLevel()},
                              {"SubLevel", _coreDataModel->CurrentLevelSubLevels()},
                              {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
                              {Names::kParameterLevelName, 0},
                              {"LastOpenedLevel", 0},
                              {"LastOpenedLevelRevisionNumber", 0}};
    AppendSignalLongs(longs, signal.EventListsData);
    // nullopt stands for the doubles, so any that the signal carries are left out.
    SendPopupEvent(kPopupOpen, SignalTexts(signal.EventListsData), std::move(longs), std::nullopt);
}

void PopupEventsHandler::PopupClickEvent(const IAnalyticPopupEvents::PopupClick& signal) {
    EventData::LongList longs{{Names::kParameterLevel, _coreDataModel->CurrentLevel()},
                              {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
                              {"SubLevel", _coreDataModel->CurrentLevelSubLevels()},
                              {Names::kParameterLevelName, 0},
                              {"LastOpenedLevel", 0},
                              {"LastOpenedLevelRevisionNumber", 0}};
    AppendSignalLongs(longs, signal.EventListsData);
    SendPopupEvent(kPopupClick, SignalTexts(signal.EventListsData), std::move(longs), std::nullopt);
}

void PopupEventsHandler::SendPopupEvent(const std::string& eventName,
                                        EventData::StringList parameters,
                                        EventData::LongList longParameters,
                                        std::optional<EventData::DoubleList> doubleParameters) {
    _primaryAnalytics->SendEvent(EventData(eventName, std::move(parameters),
                                           std::move(longParameters), std::move(doubleParameters)));
}

}  // namespace pev
