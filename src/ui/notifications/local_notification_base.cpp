/*
 * Schedules local notifications when the app is paused and withdraws them when it resumes. The
 * base class subscribes to the pause signal in Construct and turns it into calls of
 * IsSystemAvailable, AddNewNotification and CancelNotification, which LocalNotificationWelcomeBack
 * implements here. Texts come from content assets: an entry is drawn at random and its keys are
 * translated. One intermediate base works with a single content, the other with a list of models.
 */
#include "ui/notifications/local_notification_base.h"

#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/network_time/network_time_manager.h"
#include "platform/base/device_clock.h"
#include "platform/base/random.h"
#include "platform/base/time_zone.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

// Returns a reference into the content asset, so the asset must outlive its use; the callers here
// copy the entry at once. An empty list throws, since there is no entry to refer to.
const NotificationContentBase& Draw(const LocalNotificationContentBaseSo& content) {
    if (content.NotificationBases.empty())
        throw std::out_of_range("Notification content " + std::to_string(content.NotificationID) +
                                " has no entries");
    const int count = static_cast<int>(content.NotificationBases.size());
    return content.NotificationBases[static_cast<std::size_t>(Random::Range(0, count))];
}

}  // namespace

void LocalNotificationAbstractBase::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus) {
    _notificationController = std::move(notificationController);
    _signalBus = std::move(signalBus);
    // Without a bus nothing reacts to pausing, and only a direct SendNotification schedules. The
    // handler captures this, and Dispose ends the subscription.
    if (_signalBus)
        pause_ = _signalBus->Subscribe<SignalApplicationPause>(
            [this](const SignalApplicationPause& s) { OnApplicationPause(s.PauseStatus); });
}

void LocalNotificationAbstractBase::Dispose() {
    pause_.Reset();
}

std::string LocalNotificationAbstractBase::GetLocalizedTexts(const std::string& key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

DateTime LocalNotificationAbstractBase::GetDateTimeSeconds(double seconds) {
    auto* clock = NetworkTimeManager::Instance();
    // Network time is preferred, with the device clock as the fallback when there is no time
    // manager.
    const DateTime now = clock ? clock->UtcNow() : DeviceClock::UtcNow();
    // Multiplied before the cast, so fractions of a second survive: 1.5 seconds adds one and a
    // half times TicksPerSecond.
    return now.AddTicks(static_cast<std::int64_t>(seconds * TimeSpan::TicksPerSecond));
}

// Schedules at once, without waiting for a pause, under the same availability check.
void LocalNotificationAbstractBase::SendNotification() {
    if (IsSystemAvailable()) AddNewNotification();
}

void LocalNotificationAbstractBase::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        if (IsSystemAvailable()) AddNewNotification();
    } else {
        // Not tied to IsSystemAvailable, so notifications scheduled earlier are withdrawn even if
        // the system has become unavailable since.
        CancelNotification();
    }
}

SingleLocalNotificationAbstractBase::SingleLocalNotificationAbstractBase(
    engine::Ref<LocalNotificationContentBaseSo> content)
    : localNotificationContentBaseSo(std::move(content)) {}

void SingleLocalNotificationAbstractBase::SetLocalNotificationContentBaseSo(
    engine::Ref<LocalNotificationContentBaseSo> content) {
    localNotificationContentBaseSo = std::move(content);
}

NotificationContentBase SingleLocalNotificationAbstractBase::GetRandomNotificationContentBase()
    const {
    // The content is dereferenced directly, so it must have been set through the constructor or
    // the setter before a text is asked for.
    return Draw(*localNotificationContentBaseSo);
}

std::string SingleLocalNotificationAbstractBase::TitleText() const {
    return GetLocalizedTexts(GetRandomNotificationContentBase().TitleKey);
}

std::string SingleLocalNotificationAbstractBase::MessageText() const {
    return GetLocalizedTexts(GetRandomNotificationContentBase().MessageKey);
}

std::int64_t SingleLocalNotificationAbstractBase::GetSecondsToAddForGmt() {
    // Whole hours, truncated toward zero (+5:30 is 5, -3:30 is -3).
    const auto h = static_cast<std::int64_t>(TimeZone::CurrentUtcOffset().TotalHours());
    // Offsets from 3 to 12 add nothing, and lower ones add the hours missing to 3: offset 0 gives
    // 3 hours, -3 gives 6. Above 12, 27 - h is 3 - h plus a full day, which keeps the result
    // positive: 13 gives 14 hours.
    if (h > 12) return (27 - h) * One_Hour_Seconds;
    if (h >= 3) return 0;
    return (3 - h) * One_Hour_Seconds;
}

MultipleLocalNotificationAbstractBase::MultipleLocalNotificationAbstractBase(
    std::vector<MultipleNotificationModel> models)
    : multipleNotificationModelList(std::move(models)) {}

NotificationContentBase MultipleLocalNotificationAbstractBase::GetRandomNotificationContentBase(
    const LocalNotificationContentBaseSo& content) {
    return Draw(content);
}

std::pair<std::string, std::string> MultipleLocalNotificationAbstractBase::GetTitleAndMessageText(
    const LocalNotificationContentBaseSo& content) {
    // One draw serves both texts, so the title and the message come from the same entry.
    const auto entry = GetRandomNotificationContentBase(content);
    return {GetLocalizedTexts(entry.TitleKey), GetLocalizedTexts(entry.MessageKey)};
}

void LocalNotificationWelcomeBack::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<SettingsDataModel> settingsData) {
    // Stored before the base subscribes, so a pause signal finds the settings in place.
    _settingsData = std::move(settingsData);
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
}

bool LocalNotificationWelcomeBack::IsSystemAvailable() {
    // Missing settings count as switched off, so nothing is scheduled.
    return _settingsData && _settingsData->Notification();
}

void LocalNotificationWelcomeBack::AddNewNotification() {
    // Each model with content gets one notification, its day count measured from this call: a
    // count of 3 is due three days from now. Models without content are skipped.
    for (const auto& model : multipleNotificationModelList) {
        if (!model.localNotificationContentBaseSo) continue;
        const auto& content = *model.localNotificationContentBaseSo;
        const auto [title, message] = GetTitleAndMessageText(content);
        _notificationController->ScheduleNotificationUtc(
            content.NotificationID, title, message,
            GetDateTimeSeconds(static_cast<double>(model.notificationDayCount) * One_Day_Seconds));
    }
}

// Uses the same NotificationID as the scheduling, so a model must stay in the list with its
// content until resume for its notification to be withdrawn.
void LocalNotificationWelcomeBack::CancelNotification() {
    for (const auto& model : multipleNotificationModelList)
        if (model.localNotificationContentBaseSo)
            _notificationController->CancelNotification(
                model.localNotificationContentBaseSo->NotificationID);
}

}  // namespace pev
