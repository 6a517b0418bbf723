/*
 * Keeps three parts of the offers' state as observable models and ties each to its own save file.
 * Constructing a provider builds the matching handler from the file name and hands it to InitData;
 * the handler supplies a default-constructed model when default data is asked for. Setters come in
 * two kinds: those defined out of line raise onChanged_, while those with a body here only assign.
 * The two templates hold the common wiring, and the small classes after them bind a model, a
 * handler name and a default file name.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The running (or last) offer, file "odm". Only the raising setters write it.
class OffersDataModel : public IHasOnChangedEvent<OffersDataModel> {
  public:
    OffersDataModel() = default;
    // Copies the values; listeners stay with the original.
    OffersDataModel(const OffersDataModel& other);
    // Deleted, so a live model cannot be overwritten as a whole without its listeners hearing of
    // it.
    OffersDataModel& operator=(const OffersDataModel&) = delete;

    // [[nodiscard]] makes the compiler warn when a caller drops the returned Subscription, the
    // handle of this registration.
    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    // The reference follows the model: after SetCurrentOffer it reads the new type, so a caller
    // that still needs the old one must copy it first.
    const std::string& ActiveOfferType() const { return _activeOfferType; }
    // Assigns without raising, as do the two time setters below. Listeners meet such a value at
    // the next raising change, where the old copy already holds it: set the finish to 500 here,
    // then call SetPurchased(true), and both states show 500, so comparing them reveals no change
    // of the finish.
    void SetActiveOfferType(std::string value) { _activeOfferType = std::move(value); }
    std::int64_t CurrentOfferStartUtcUnixSeconds() const {
        return _currentOfferStartUtcUnixSeconds;
    }
    void SetCurrentOfferStartUtcUnixSeconds(std::int64_t value) {
        _currentOfferStartUtcUnixSeconds = value;
    }
    std::int64_t CurrentOfferFinishUtcUnixSeconds() const {
        return _currentOfferFinishUtcUnixSeconds;
    }
    void SetCurrentOfferFinishUtcUnixSeconds(std::int64_t value) {
        _currentOfferFinishUtcUnixSeconds = value;
    }
    bool Purchased() const { return _purchased; }
    // A purchase (true) also counts one more purchase of the running offer.
    void SetPurchased(bool value);
    std::int32_t PurchasedCount() const { return _purchasedCount; }
    void SetPurchasedCount(std::int32_t value);
    // A new offer starts with no purchases counted.
    void SetCurrentOffer(std::string type, std::int64_t startUnixUtcTime,
                         std::int64_t finishUnixUtcTime, bool purchased);

    // The copy has no listeners, so changing it notifies nobody.
    OffersDataModel Copy() const { return OffersDataModel(*this); }

  private:
    std::string _activeOfferType;
    std::int64_t _currentOfferStartUtcUnixSeconds = 0;
    std::int64_t _currentOfferFinishUtcUnixSeconds = 0;
    bool _purchased = false;
    std::int32_t _purchasedCount = 0;
    // Invoked with the changed model first and the copy from before the change second.
    Event<OffersDataModel&, const OffersDataModel&> onChanged_;

  public:
    // A new stored field needs a place in this list and in the copy constructor. If the
    // constructor misses it, every old copy handed to listeners shows the field's default instead
    // of its former value.
    PEV_JSON_FIELDS(OffersDataModel, _activeOfferType, _currentOfferStartUtcUnixSeconds,
                    _currentOfferFinishUtcUnixSeconds, _purchased, _purchasedCount)
};

// The offer-notification counters, file "ondm".
class OffersNotificationDataModel : public IHasOnChangedEvent<OffersNotificationDataModel> {
  public:
    OffersNotificationDataModel() = default;
    OffersNotificationDataModel(const OffersNotificationDataModel& other);
    OffersNotificationDataModel& operator=(const OffersNotificationDataModel&) = delete;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    std::int32_t NotificationID() const { return _notificationID; }
    // Silent; SetNotification sets the ID together with its time and raises one event for both.
    void SetNotificationID(std::int32_t value) { _notificationID = value; }
    std::int64_t NotificationBlockFinishUnixSeconds() const {
        return _notificationBlockFinishUnixSeconds;
    }
    void SetNotificationBlockFinishUnixSeconds(std::int64_t value);
    bool IsNotificationCounterIncreased() const { return _isNotificationCounterIncreased; }
    // Changes the flag alone and raises nothing, whereas IncreaseNotificationCounter moves flag
    // and counter together.
    void SetIsNotificationCounterIncreased(bool value) { _isNotificationCounterIncreased = value; }
    std::int32_t NotificationCounter() const { return _notificationCounter; }
    void SetNotificationCounter(std::int32_t value) { _notificationCounter = value; }
    std::int64_t NotificationUnixSeconds() const { return _notificationUnixSeconds; }
    void SetNotificationUnixSeconds(std::int64_t value) { _notificationUnixSeconds = value; }

    void SetNotification(std::int32_t notificationID, std::int64_t notificationUnixSeconds);
    // Adds one on every call without looking at the flag, so a caller that wants a single increase
    // per offer has to test IsNotificationCounterIncreased first.
    void IncreaseNotificationCounter();
    // Raises twice: once through the block-finish setter, once more at the end.
    void ResetCounter();
    // In memory only: reaches the file with the next raising change.
    void OnOfferReset();

    OffersNotificationDataModel Copy() const { return OffersNotificationDataModel(*this); }

  private:
    std::int32_t _notificationID = 0;
    std::int64_t _notificationBlockFinishUnixSeconds = 0;
    bool _isNotificationCounterIncreased = false;
    std::int32_t _notificationCounter = 0;
    std::int64_t _notificationUnixSeconds = 0;
    Event<OffersNotificationDataModel&, const OffersNotificationDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(OffersNotificationDataModel, _notificationID,
                    _notificationBlockFinishUnixSeconds, _isNotificationCounterIncreased,
                    _notificationCounter, _notificationUnixSeconds)
};

// The popup flags of the offers' map sequence, file "osdm".
class OffersSequenceDataModel : public IHasOnChangedEvent<OffersSequenceDataModel> {
  public:
    OffersSequenceDataModel() = default;
    OffersSequenceDataModel(const OffersSequenceDataModel& other);
    OffersSequenceDataModel& operator=(const OffersSequenceDataModel&) = delete;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    bool IsPopupShownForAFirstTime() const { return _isPopupShownForAFirstTime; }
    // Like the other raising setters, this notifies even when the value stays the same, because
    // ChangeAndRaise does not compare.
    void SetIsPopupShownForAFirstTime(bool value);
    bool IsPopupShownForFirstLoseInCurrentSession() const {
        return _isPopupShownForFirstLoseInCurrentSession;
    }
    void SetIsPopupShownForFirstLoseInCurrentSession(bool value);
    bool IsPopupShownForAtFirst12Hours() const { return _isPopupShownForAtFirst12Hours; }
    void SetIsPopupShownForAtFirst12Hours(bool value);

    // First-time, 12-hours, then first-lose flag cleared: three writes.
    void ResetData();

    OffersSequenceDataModel Copy() const { return OffersSequenceDataModel(*this); }

  private:
    bool _isPopupShownForAFirstTime = false;
    bool _isPopupShownForFirstLoseInCurrentSession = false;
    bool _isPopupShownForAtFirst12Hours = false;
    Event<OffersSequenceDataModel&, const OffersSequenceDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(OffersSequenceDataModel, _isPopupShownForAFirstTime,
                    _isPopupShownForFirstLoseInCurrentSession, _isPopupShownForAtFirst12Hours)
};

// The handlers of the three documents: a player without a file gets the defaults, written
// only with their first change.
template <class T, const char* const* HandlerName>
class OffersStateDataHandler : public DataHandler<T> {
  public:
    explicit OffersStateDataHandler(std::string_view fileName) : DataHandler<T>(fileName) {}
    // HandlerName points to a named pointer, so one dereference yields the text. The returned view
    // covers a string literal and therefore stays valid for the whole run.
    std::string_view Name() const override { return *HandlerName; }

  protected:
    // The defaults are the in-class initialisers of the model. No setter runs, so creating them
    // raises no event.
    std::shared_ptr<T> CreateDefaultData() override { return std::make_shared<T>(); }
};

// Creates its handler and loads the model when constructed.
template <class T, class THandler>
class OffersStateDataProvider : public DataProvider<T> {
  public:
    // During construction a virtual call goes no further than this class, so an override of
    // PrepareDataHandler in a derived provider would not run here. _fileName is already
    // initialised when the body starts, which creating the handler relies on.
    explicit OffersStateDataProvider(std::string fileName) : _fileName(std::move(fileName)) {
        PrepareDataHandler();
    }

  protected:
    // InitData belongs to a base that depends on T, so it must be named through this-> to be
    // found. The unique_ptr passes ownership of the handler along.
    void PrepareDataHandler() override { this->InitData(std::make_unique<THandler>(_fileName)); }

  private:
    // Owns the text behind the string_view that the handler's constructor receives, so that view
    // stays valid as long as the provider lives.
    std::string _fileName;
};

namespace offers_state_names {
// A string literal cannot be a template argument, so the handlers take the addresses of these
// variables instead. Being inline at namespace scope, each has one address across all translation
// units, which keeps the handler base the same type everywhere.
inline constexpr const char* kOffersDataHandler = "OffersDataHandler";
inline constexpr const char* kOffersNotificationDataHandler = "OffersNotificationDataHandler";
inline constexpr const char* kOffersSequenceDataHandler = "OffersSequenceDataHandler";
}  // namespace offers_state_names

// The inherited constructor takes the file name, which is the one argument OffersStateDataProvider
// passes when it creates its THandler.
class OffersDataHandler
    : public OffersStateDataHandler<OffersDataModel, &offers_state_names::kOffersDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};
class OffersNotificationDataHandler
    : public OffersStateDataHandler<OffersNotificationDataModel,
                                    &offers_state_names::kOffersNotificationDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};
class OffersSequenceDataHandler
    : public OffersStateDataHandler<OffersSequenceDataModel,
                                    &offers_state_names::kOffersSequenceDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};

class OffersDataProvider : public OffersStateDataProvider<OffersDataModel, OffersDataHandler> {
  public:
    // Another file name keeps the same kind of model in a different place; the handler type and
    // its name stay the same.
    explicit OffersDataProvider(std::string fileName = SaveFileNames::OffersData)
        : OffersStateDataProvider(std::move(fileName)) {}
};
class OffersNotificationDataProvider
    : public OffersStateDataProvider<OffersNotificationDataModel, OffersNotificationDataHandler> {
  public:
    explicit OffersNotificationDataProvider(
        std::string fileName = SaveFileNames::OffersNotificationData)
        : OffersStateDataProvider(std::move(fileName)) {}
};
class OffersSequenceDataProvider
    : public OffersStateDataProvider<OffersSequenceDataModel, OffersSequenceDataHandler> {
  public:
    explicit OffersSequenceDataProvider(std::string fileName = SaveFileNames::OffersSequenceData)
        : OffersStateDataProvider(std::move(fileName)) {}
};

}  // namespace pev
