#pragma once

#include <cstdint>
#include <optional>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/time/i_network_time_manager.h"
#include "foundation/time/test_user_time_option.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/time_span.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/tasks/task.h"

namespace pev {

class NtpClient;

// The game clock: network-corrected UTC once an NTP reply has validated it, the device's UTC
// until then. Asks for the time whenever the app gains or loses focus and when connectivity
// returns. One per app; it survives scene loads. The tester time options count only while
// IsTestUser() holds; for everyone else the option reads as NetworkTime.
class NetworkTimeManager : public engine::Behaviour, public INetworkTimeManager {
  public:
    static constexpr const char* kIsUsingNetworkTimeChangedFormat =
        "IsUsingNetworkTime Changed to: {0}";
    static constexpr const char* kDeviceTimeUpToDate =
        "Device time is up to date. No need to refresh.";
    static constexpr const char* kDateTimeNow = "Date Time Now: ";
    static constexpr const char* kUtcNow = "UtcNow: ";
    static constexpr const char* kNow = "Now: ";
    static constexpr const char* kIsUsingNetworkTimeFormat = "Is Using Network Time: {0}";
    static constexpr const char* kLogDateFormat = "dd/MM/yyyy HH:mm:ss";

    // Raised with the new value whenever the validated flag changes.
    static EventSink<bool> OnConnectionStatusChanged();

    // The live manager: the cached one, else the first found in the loaded scenes; null when
    // there is none.
    static NetworkTimeManager* Instance();

    NetworkTimeManager();

    // Scene values. The validated flag: set once a reply arrived or the device clock was
    // confirmed against the last reply.
    bool isUsingNetworkTime = false;
    ::pev::TestUserTimeOption testUserTimeOptionPreference = ::pev::TestUserTimeOption::NetworkTime;
    // Seconds allowed for one exchange.
    double timeout = 1.0;
    // How far the device clock may be from the extrapolated network time and still count as
    // correct.
    TimeSpan RequiredDeviceTimeAccuracy = TimeSpan::FromSeconds(2);

    // IDateTimeNowProvider
    std::int64_t UtcNowTimestamp() const override;
    DateTime UtcNow() const override;
    DateTime Now() const override;
    DateTime Today() const override;
    bool IsUsingNetworkTime() const override;

    // IHasTestUserTimeOption, IHasTimeout
    ::pev::TestUserTimeOption TestUserTimeOption() const override {
        return testUserTimeOptionPreference;
    }
    void SetTestUserTimeOption(::pev::TestUserTimeOption option) override {
        testUserTimeOptionPreference = option;
    }
    double Timeout() const override { return timeout; }

    // INetworkTimeManager. A mock is stored relabelled as UTC, without conversion.
    std::optional<DateTime> MockUtcNow() const override { return _mockUtcNow; }
    void SetMockUtcNow(std::optional<DateTime> value) override;
    std::int64_t ActualUtcNowTimestamp() const override;
    DateTime ActualUtcNow() const override;
    DateTime ActualNow() const override;
    const TestUserCheck& IsTestUser() const override { return isTestUser_; }
    void SetIsTestUser(TestUserCheck isTestUser) override { isTestUser_ = std::move(isTestUser); }

    // The device clock is trusted only within RequiredDeviceTimeAccuracy of the network time
    // of a reply received since start; confirming it sets the validated flag.
    bool IsDeviceTimeCorrect();

    // Asks the server unless the device clock is confirmed; needs a connectivity checker
    // that can connect. The task never fails and nobody needs to await it.
    tasks::Task<> RefreshNetworkTimeAsync();

    // Blank addresses are ignored.
    void ChangeNtpServer(const std::string& address);

    // Follows the checker's changes; the same checker again does nothing. A checker that is
    // not an engine object must be removed before it goes away.
    void AddConnectionListener(INetworkConnectionChecker& checker);
    void RemoveConnectionListener();

    // Diagnostics.
    void LogNtpTime() const;
    void LogIsUsingNetworkTime() const;

    NtpClient* ntpClient() const { return _ntpClient.Get(); }
    bool receivedNtpTimeOnce() const { return _receivedNtpTimeOnce; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

  private:
    bool IsTester() const;
    // The option as it applies to this player: NetworkTime for anyone who is not a tester.
    ::pev::TestUserTimeOption EffectiveOption() const;
    bool IsUsingDeviceTime() const;
    // The network time when a reply has been received since start, else the device's UTC.
    DateTime NetworkOrDeviceUtc() const;
    void SetValidated(bool value);
    void OnTimeInitialized();
    void OnCanConnectChanged(bool canConnect);
    INetworkConnectionChecker* ConnectionChecker() const;

    static engine::Ref<NetworkTimeManager> _instance;

    bool _receivedNtpTimeOnce = false;
    TestUserCheck isTestUser_;
    engine::Ref<NtpClient> _ntpClient;
    INetworkConnectionChecker* _connectionChecker = nullptr;
    // Set when the checker is an engine object: it then reads as gone once destroyed.
    engine::Ref<INetworkConnectionChecker> checkerObject_;
    bool checkerIsEngineObject_ = false;
    std::optional<DateTime> _mockUtcNow;
    Subscription timeInitialized_;
    Subscription canConnectChanged_;
    // A second manager destroys its own component and does nothing meanwhile.
    bool isDuplicate_ = false;
};

}  // namespace pev
