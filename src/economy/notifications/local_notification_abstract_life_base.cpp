/*
 * Decides whether a lives notification makes sense and when it is due. IsSystemAvailable is the
 * shared gate; the two concrete classes then turn the life cooldown into a delay, one for a full
 * set of lives and one for the first life. Both schedule under the id of their content object, and
 * cancelling goes by that id too.
 */
#include "economy/notifications/local_notification_abstract_life_base.h"

#include <cstdint>
#include <utility>

#include "economy/life/life_controller.h"
#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/debug.h"

namespace pev {

void LocalNotificationAbstractLifeBase::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<LifeController> lifeController,
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<SettingsDataModel> settingsData) {
    _lifeController = std::move(lifeController);
    _playerData = std::move(playerData);
    _settingsData = std::move(settingsData);
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
}

// The AddNewNotification methods use the content, the controller and the player data without
// checking them, so they count on this having returned true first.
bool LocalNotificationAbstractLifeBase::IsSystemAvailable() {
    if (!localNotificationContentBaseSo) {
        engine::Debug::LogError(kNoContent);
        return false;
    }
    if (!_settingsData || !_settingsData->Notification() || !_lifeController || !_playerData)
        return false;
    const auto& data = _playerData->ConsumableData();
    const auto unlimited = data.Item(ConsumableNames::UnlimitedEnergy);
    if (unlimited && ConsumableItemExtensions::HasUnlimited(*unlimited)) return false;
    const auto energy = data.Item(ConsumableNames::Energy);
    // A missing energy item gives false, and so do full lives: 5 of 5 leaves nothing to wait for.
    return energy && energy->Amount() < energy->MaxCount();
}

namespace {

struct Lives {
    std::int64_t amount = 0;
    std::int64_t cap = 0;
};

// A missing energy item reads as 0 of 0, which the full-life check below takes as full.
Lives LivesOf(const PlayerData& data) {
    const auto energy = data.ConsumableData().Item(ConsumableNames::Energy);
    return energy ? Lives{energy->Amount(), energy->MaxCount()} : Lives{};
}

}  // namespace

void LocalNotificationFullLife::AddNewNotification() {
    const std::int64_t cooldown = _lifeController->GetLifeCooldownDuration(*_playerData);
    // Read after the catch-up the cooldown query ran.
    const Lives lives = LivesOf(*_playerData);
    // The catch-up may just have filled the lives. Stopping here also keeps the count of further
    // lives below from going negative.
    if (cooldown < 1 || lives.amount >= lives.cap) return;
    // The cooldown covers the next life and each life after it adds a whole period. With 2 of 5
    // lives, 600 seconds left and a period of 1800, that is 600 + 2 * 1800 = 4200 seconds.
    const std::int64_t seconds =
        cooldown + (lives.cap - lives.amount - 1) * _lifeController->LifeCooldown();
    _notificationController->ScheduleNotificationUtc(
        localNotificationContentBaseSo->NotificationID, TitleText(), MessageText(),
        GetDateTimeSeconds(static_cast<double>(seconds)));
}

void LocalNotificationFullLife::CancelNotification() {
    if (!localNotificationContentBaseSo) return;
    _notificationController->CancelNotification(localNotificationContentBaseSo->NotificationID);
}

void LocalNotificationNewLife::AddNewNotification() {
    const std::int64_t cooldown = _lifeController->GetLifeCooldownDuration(*_playerData);
    // With no lives left the next life is the first one, so the cooldown alone is the whole delay.
    if (cooldown < 1 || LivesOf(*_playerData).amount != 0) return;
    _notificationController->ScheduleNotificationUtc(
        localNotificationContentBaseSo->NotificationID, TitleText(), MessageText(),
        GetDateTimeSeconds(static_cast<double>(cooldown)));
}

void LocalNotificationNewLife::CancelNotification() {
    if (!localNotificationContentBaseSo) return;
    const int id = localNotificationContentBaseSo->NotificationID;
    const auto cap = static_cast<int>(LivesOf(*_playerData).cap);
    // The range has one id per life of the cap, starting at the content's own: id 40 with a cap of
    // 5 passes 40 and 44.
    _notificationController->CancelMultipleNotificationWithID(id, id + cap - 1);
}

}  // namespace pev
