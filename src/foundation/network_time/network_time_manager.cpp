/*
 * Decides which clock the game reads: network time from the NTP client, the device clock, or a
 * mock value, with a separate preference for testers. Without a mock, other players get the device
 * clock until a reply has arrived and the validated flag is up. A focus change drops the flag and
 * starts a refresh, which raises it at once if the device clock agrees with known network time, or
 * later when the client reports a reply. A restored connection starts the same refresh. A request
 * needs the client from Awake and a connection checker.
 */
#include "foundation/network_time/network_time_manager.h"

#include <cmath>
#include <string>

#include "foundation/async/task_extensions.h"
#include "foundation/connectivity/internet_connection_listener.h"
#include "foundation/engine_extensions/behaviour_extensions.h"
#include "foundation/network_time/ntp_client.h"
#include "foundation/time/date_time_common.h"
#include "foundation/time/pev_util.h"
#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/base/device_clock.h"
#include "platform/base/text_util.h"
#include "platform/engine/debug.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/tasks/task_utilities.h"

namespace pev {
namespace {

// Shifts the value and then relabels it: 12:00 UTC at an offset of +3 hours becomes 15:00 with
// kind Local.
DateTime LocalOf(const DateTime& utc) {
    return DateTime::SpecifyKind(utc + Common::TimeZoneOffset(), DateTimeKind::Local);
}

}  // namespace

engine::Ref<NetworkTimeManager> NetworkTimeManager::_instance;

NetworkTimeManager::NetworkTimeManager() : isTestUser_(&PevUtil::IsTestUser) {}

namespace {
// One event for the whole process, created at first use, so subscribing needs no manager instance.
Event<bool>& ConnectionStatusChangedEvent() {
    static Event<bool> event;
    return event;
}
}  // namespace

EventSink<bool> NetworkTimeManager::OnConnectionStatusChanged() {
    return ConnectionStatusChangedEvent().AsSink();
}

// Searches the running objects only when the cached reference is empty, and returns null without a
// runtime or a usable manager. Objects that Awake marked as duplicates are skipped so that they
// never become the cached instance.
NetworkTimeManager* NetworkTimeManager::Instance() {
    if (NetworkTimeManager* cached = _instance.Get()) return cached;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return nullptr;
    for (NetworkTimeManager* found : runtime->FindObjectsOfType<NetworkTimeManager>()) {
        if (found->isDuplicate_) continue;
        _instance = engine::Ref<NetworkTimeManager>(found);
        return found;
    }
    return nullptr;
}

// --- The clock rule -------------------------------------------------------------------

bool NetworkTimeManager::IsTester() const {
    return isTestUser_ && isTestUser_();
}

// The preference counts for testers only; for everyone else it is ignored, whatever its value.
TestUserTimeOption NetworkTimeManager::EffectiveOption() const {
    return IsTester() ? testUserTimeOptionPreference : ::pev::TestUserTimeOption::NetworkTime;
}

// DeviceTimeAsNetworkTime reports true even while nothing is validated, DeviceTime reports false
// even when the flag is up, and NetworkTime follows the flag.
bool NetworkTimeManager::IsUsingNetworkTime() const {
    const auto option = EffectiveOption();
    return option != ::pev::TestUserTimeOption::DeviceTime &&
           (option == ::pev::TestUserTimeOption::DeviceTimeAsNetworkTime || isUsingNetworkTime);
}

bool NetworkTimeManager::IsUsingDeviceTime() const {
    return EffectiveOption() != ::pev::TestUserTimeOption::NetworkTime;
}

DateTime NetworkTimeManager::NetworkOrDeviceUtc() const {
    // Without a reply since start there is no network time to extrapolate from.
    NtpClient* client = _ntpClient.Get();
    if (_receivedNtpTimeOnce && client != nullptr) return client->UtcNow();
    return DeviceClock::UtcNow();
}

// The order matters: the mock wins over everything, and the device check comes before the network
// check because DeviceTimeAsNetworkTime satisfies both and must read the device clock here.
DateTime NetworkTimeManager::UtcNow() const {
    if (_mockUtcNow) return *_mockUtcNow;
    if (IsUsingDeviceTime()) return DeviceClock::UtcNow();
    if (IsUsingNetworkTime()) return NetworkOrDeviceUtc();
    return DeviceClock::UtcNow();
}

// Ignores the mock. Under DeviceTimeAsNetworkTime it returns the client's time once a reply has
// arrived, where UtcNow returns the device clock.
DateTime NetworkTimeManager::ActualUtcNow() const {
    return IsUsingNetworkTime() ? NetworkOrDeviceUtc() : DeviceClock::UtcNow();
}

std::int64_t NetworkTimeManager::UtcNowTimestamp() const {
    return DateTimeSerializer::Timestamp::ToUnixTimeSeconds(UtcNow());
}

std::int64_t NetworkTimeManager::ActualUtcNowTimestamp() const {
    return DateTimeSerializer::Timestamp::ToUnixTimeSeconds(ActualUtcNow());
}

DateTime NetworkTimeManager::Now() const {
    return LocalOf(UtcNow());
}

DateTime NetworkTimeManager::ActualNow() const {
    return LocalOf(ActualUtcNow());
}

// The date is cut after the shift to local time: 22:30 UTC at +3 hours already gives the next day.
DateTime NetworkTimeManager::Today() const {
    return Now().Date();
}

void NetworkTimeManager::SetMockUtcNow(std::optional<DateTime> value) {
    if (value) {
        // Only the kind is changed; the clock digits are taken as UTC without conversion.
        _mockUtcNow = DateTime::SpecifyKind(*value, DateTimeKind::Utc);
    } else {
        _mockUtcNow.reset();
    }
}

// --- Validation and refresh -----------------------------------------------------------

void NetworkTimeManager::SetValidated(bool value) {
    // Listeners hear real transitions only, and the flag is stored before the event so that they
    // read the new value.
    if (value == isUsingNetworkTime) return;
    isUsingNetworkTime = value;
    ConnectionStatusChangedEvent().Invoke(value);
    engine::Debug::Log(Format(kIsUsingNetworkTimeChangedFormat, value), this);
}

// More than a query: on success it raises the validated flag. It needs an earlier reply to compare
// with, so the first refresh after a start cannot succeed here.
bool NetworkTimeManager::IsDeviceTimeCorrect() {
    NtpClient* client = _ntpClient.Get();
    if (!_receivedNtpTimeOnce || client == nullptr) return false;
    const double differenceMs = (DeviceClock::UtcNow() - client->UtcNow()).TotalMilliseconds();
    // The absolute value treats a slow and a fast clock alike; a difference of exactly the limit
    // still passes.
    if (std::abs(differenceMs) > RequiredDeviceTimeAccuracy.TotalMilliseconds()) return false;
    engine::Debug::Log(kDeviceTimeUpToDate, this);
    engine::Debug::Log(std::string(kDateTimeNow) + Now().ToString(kLogDateFormat), this);
    SetValidated(true);
    return true;
}

// Ends at once when the device clock proves correct or no request can be sent. Otherwise the flag
// is raised through the client's OnTimeInitialized event, not by this task's result.
tasks::Task<> NetworkTimeManager::RefreshNetworkTimeAsync() {
    if (IsDeviceTimeCorrect()) return tasks::CompletedTask();
    INetworkConnectionChecker* checker = ConnectionChecker();
    NtpClient* client = _ntpClient.Get();
    if (checker == nullptr || client == nullptr || !checker->CanConnect()) {
        return tasks::CompletedTask();
    }
    // Closes the socket of an exchange still in flight; that one ends through its failure path.
    client->Reset();
    client->SetRequestRunning(true);
    return client->RequestAsync(timeout);
}

void NetworkTimeManager::OnTimeInitialized() {
    // Remembered first, so that listeners of the flag already read the network time.
    _receivedNtpTimeOnce = true;
    SetValidated(true);
}

// Runs on both gaining and losing focus. The flag is dropped first, because the device clock may
// have been changed meanwhile; listeners can get false and then true within this one call.
void NetworkTimeManager::OnApplicationFocus(bool) {
    if (isDuplicate_) return;
    SetValidated(false);
    TaskExtensions::FireAndForget(RefreshNetworkTimeAsync());
}

void NetworkTimeManager::OnCanConnectChanged(bool canConnect) {
    if (canConnect && !IsUsingNetworkTime()) {
        TaskExtensions::FireAndForget(RefreshNetworkTimeAsync());
    }
}

// --- Settings and connectivity --------------------------------------------------------

void NetworkTimeManager::ChangeNtpServer(const std::string& address) {
    // Blank input keeps the current server. The trimmed text serves only this test; the address is
    // stored as given.
    if (text::Trim(address).empty()) return;
    if (NtpClient* client = _ntpClient.Get()) client->NtpServer = address;
}

INetworkConnectionChecker* NetworkTimeManager::ConnectionChecker() const {
    return checkerIsEngineObject_ ? checkerObject_.Get() : _connectionChecker;
}

// The checker is not owned. One that is an engine object is read through a Ref; any other is kept
// as a plain pointer and must outlive its use here, until RemoveConnectionListener or a
// replacement.
void NetworkTimeManager::AddConnectionListener(INetworkConnectionChecker& checker) {
    if (&checker == ConnectionChecker()) return;
    _connectionChecker = &checker;
    checkerIsEngineObject_ = dynamic_cast<engine::Object*>(&checker) != nullptr;
    checkerObject_ = checkerIsEngineObject_ ? engine::Ref<INetworkConnectionChecker>(&checker)
                                            : engine::Ref<INetworkConnectionChecker>();
    canConnectChanged_ = checker.CanConnectChanged().Subscribe(
        [this](bool canConnect) { OnCanConnectChanged(canConnect); });
}

void NetworkTimeManager::RemoveConnectionListener() {
    canConnectChanged_.Reset();
    _connectionChecker = nullptr;
    checkerObject_.Reset();
    checkerIsEngineObject_ = false;
}

// --- Lifecycle ------------------------------------------------------------------------

void NetworkTimeManager::Awake() {
    // A duplicate stops here without a client or subscriptions, and isDuplicate_ keeps Start and
    // the focus handler from acting on it.
    if (!BehaviourExtensions::MakeSingleton<NetworkTimeManager>(*this, _instance)) {
        isDuplicate_ = true;
        return;
    }
    NtpClient* client = gameObject()->GetComponent<NtpClient>();
    // Reuses an NtpClient already on the object, so its configured settings stay in force.
    if (client == nullptr) client = gameObject()->AddComponent<NtpClient>();
    _ntpClient = engine::Ref<NtpClient>(client);
    timeInitialized_ = client->OnTimeInitialized().Subscribe([this] { OnTimeInitialized(); });
}

void NetworkTimeManager::Start() {
    if (isDuplicate_) return;
    if (InternetConnectionListener* listener = InternetConnectionListener::Instance()) {
        AddConnectionListener(*listener);
    }
}

// Both subscriptions hold callbacks that capture this, so they must be released before the object
// goes.
void NetworkTimeManager::OnDestroy() {
    timeInitialized_.Reset();
    RemoveConnectionListener();
}

// --- Diagnostics ----------------------------------------------------------------------

void NetworkTimeManager::LogNtpTime() const {
    // Prints the client's own times, bypassing the mock and the tester preference.
    NtpClient* client = _ntpClient.Get();
    if (client == nullptr) return;
    engine::Debug::Log(std::string(kUtcNow) + client->UtcNow().ToString(kLogDateFormat), this);
    engine::Debug::Log(std::string(kNow) + client->Now().ToString(kLogDateFormat), this);
}

void NetworkTimeManager::LogIsUsingNetworkTime() const {
    engine::Debug::LogError(Format(kIsUsingNetworkTimeFormat, IsUsingNetworkTime()), this);
}

}  // namespace pev
