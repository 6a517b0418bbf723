#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/models/settings_data_model.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "ui/notifications/notification_center.h"

namespace pev {

// One title and its message, as localisation keys.
struct NotificationContentBase {
    std::string TitleKey;
    std::string MessageKey;
    PEV_JSON_FIELDS(NotificationContentBase, TitleKey, MessageKey)
};

// A feature's notification: its id (distinct across features) and at least one text pair.
class LocalNotificationContentBaseSo : public engine::DataAsset {
  public:
    int NotificationID = 0;
    std::vector<NotificationContentBase> NotificationBases;
};

// One notification of a series: sent this many days after the app leaves the foreground.
struct MultipleNotificationModel {
    int notificationDayCount = 0;
    engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo;
};

// The base of every feature notification: scheduled when the app goes to the background
// (when the feature wants it then), cancelled when it comes back.
class LocalNotificationAbstractBase : public di::IDisposable {
  public:
    static constexpr std::int64_t One_Week_Seconds = 604800;
    static constexpr std::int64_t One_Day_Seconds = 86400;
    static constexpr std::int64_t One_Hour_Seconds = 3600;

    void Dispose() override;
    virtual bool IsSystemAvailable() = 0;
    virtual void CancelNotification() = 0;
    virtual void AddNewNotification() = 0;

    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus);
    static std::string GetLocalizedTexts(const std::string& key);
    // The game clock's UTC now plus the seconds.
    static DateTime GetDateTimeSeconds(double seconds);
    void SendNotification();
    void OnApplicationPause(bool pauseStatus);

  protected:
    std::shared_ptr<INotificationCenter> _notificationController;
    std::shared_ptr<di::SignalBus> _signalBus;

  private:
    Subscription pause_;
};

// A feature with one content set; title and message are drawn independently.
class SingleLocalNotificationAbstractBase : public LocalNotificationAbstractBase {
  public:
    explicit SingleLocalNotificationAbstractBase(
        engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo);

    std::string TitleText() const;
    std::string MessageText() const;
    NotificationContentBase GetRandomNotificationContentBase() const;
    void SetLocalNotificationContentBaseSo(engine::Ref<LocalNotificationContentBaseSo> content);
    // Seconds that move a fire time out of the player's night, by the device's UTC offset.
    static std::int64_t GetSecondsToAddForGmt();

  protected:
    engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo;
};

// A feature with a list of content sets, each with its day offset; a title and its message
// always come from the same entry.
class MultipleLocalNotificationAbstractBase : public LocalNotificationAbstractBase {
  public:
    explicit MultipleLocalNotificationAbstractBase(
        std::vector<MultipleNotificationModel> multipleNotificationModelList);

    static std::pair<std::string, std::string> GetTitleAndMessageText(
        const LocalNotificationContentBaseSo& content);
    static NotificationContentBase GetRandomNotificationContentBase(
        const LocalNotificationContentBaseSo& content);

  protected:
    std::vector<MultipleNotificationModel> multipleNotificationModelList;
};

// The welcome-back series, while the notification switch is on.
class LocalNotificationWelcomeBack : public MultipleLocalNotificationAbstractBase {
  public:
    // Disposable too, so the project container's end removes its pause subscription.
    using Interfaces = di::TypeList<LocalNotificationAbstractBase, di::IDisposable>;
    PEV_INJECT(LocalNotificationWelcomeBack,
               std::vector<MultipleNotificationModel> multipleNotificationModelList)
        : MultipleLocalNotificationAbstractBase(std::move(multipleNotificationModelList)) {}

    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<SettingsDataModel> settingsData);

    bool IsSystemAvailable() override;
    void CancelNotification() override;
    void AddNewNotification() override;

  private:
    std::shared_ptr<SettingsDataModel> _settingsData;
};

}  // namespace pev
