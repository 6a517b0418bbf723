/*
 * Slow ticks read the engine's reachability and, when a network is there, start a routine that
 * probes over HTTP until one attempt succeeds or the attempts run out. Each outcome goes through
 * SetCanConnect, which stores the state, picks the next tick period and raises the change event.
 * One mark keeps checks from overlapping, and a failure series shared by all checks keeps repeated
 * errors out of the log. Awake must run before the first tick, as it creates the HTTP client.
 */
#include "foundation/connectivity/internet_connection_listener.h"

#include <cstdlib>

#include "foundation/engine_extensions/behaviour_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

std::string InternetConnectionListener::DefaultProbeUrl() {
    const char* value = std::getenv(kProbeUrlVariable);
    // A variable that is set but empty counts as unset.
    return (value != nullptr && *value != '\0') ? std::string(value)
                                                : std::string(kDefaultProbeUrl);
}

namespace {

bool ProbeFailed(const net::HttpResponse& response) {
    switch (response.result) {
        case net::HttpResult::ConnectionError:
        case net::HttpResult::ProtocolError:
        case net::HttpResult::Aborted:
            return true;
        default:
            return false;
    }
}

// The failure without its timings ("after 0 ms", "after 1001 milliseconds"), which differ
// from one attempt to the next while the failure stays the same.
std::string FailureWithoutTimings(const std::string& error) {
    std::string key;
    for (std::size_t i = 0; i < error.size();) {
        std::size_t end = i;
        while (end < error.size() && error[end] >= '0' && error[end] <= '9') ++end;
        if (end == i) {
            key += error[i++];
            continue;
        }
        // Only digits followed by a time unit are masked: "port 443 after 1001 ms" becomes "port
        // 443 after # ms", so failures on different ports stay distinct.
        const bool timing = error.compare(end, 3, " ms") == 0 || error.compare(end, 4, " mil") == 0;
        key += timing ? std::string("#") : error.substr(i, end - i);
        i = end;
    }
    return key;
}

}  // namespace

engine::Ref<InternetConnectionListener> InternetConnectionListener::_instance;

void InternetConnectionListener::Awake() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers<InternetConnectionListener>(*this,
                                                                                     _instance)) {
        // A duplicate gets no HTTP client, so SlowUpdate has to return early on this mark.
        isDuplicate_ = true;
        return;
    }
    _currentReachability = net::NetworkReachability::NotReachable;
    _canConnect = false;
    http_ = std::make_unique<net::HttpClient>();
}

void InternetConnectionListener::OnDisable() {
    EndFailureSeries();
    // The engine stops the check routine with the component; the mark must not outlive it,
    // or no check would ever start again after a re-enable.
    if (probe_) probe_->Abort();
    probe_.reset();
    _isCheckingConnection = false;
}

void InternetConnectionListener::OnDestroy() {
    EndFailureSeries();
    probe_.reset();
    http_.reset();
}

bool InternetConnectionListener::CanConnect() {
    if (_disableConnection) return false;
    if (net::Reachability::Current() == net::NetworkReachability::NotReachable &&
        _currentReachability != net::NetworkReachability::NotReachable) {
        // Recording the loss here lets the next ticks return early while the network stays away.
        _currentReachability = net::NetworkReachability::NotReachable;
        EndFailureSeries();
        SetCanConnect(false);
    }
    return _canConnect;
}

void InternetConnectionListener::SetCanConnect(bool value) {
    // Unchanged results stop here, so the event and the log line mark real changes only.
    if (value == _canConnect) return;
    _canConnect = value;
    // The countdown already running is not altered; the new period is added when the next tick
    // falls due.
    updatePeriod = value ? maxRetryDelay : minRetryDelay;
    canConnectChanged_.Invoke(value);
    engine::Debug::Log(std::string(kStatusChanged) + (value ? "True" : "False"), this);
}

void InternetConnectionListener::SlowUpdate() {
    if (isDuplicate_) return;
    const net::NetworkReachability r = net::Reachability::Current();
    if (r == net::NetworkReachability::NotReachable &&
        _currentReachability == net::NetworkReachability::NotReachable)
        return;
    _currentReachability = r;
    if (r == net::NetworkReachability::NotReachable) {
        EndFailureSeries();
        SetCanConnect(false);
        return;
    }
    if (_isCheckingConnection) return;
    // Set before the routine starts, because the routine clears it on each way out.
    _isCheckingConnection = true;
    StartCoroutine(CheckConnection());
}

engine::Routine InternetConnectionListener::CheckConnection() {
    if (_currentReachability == net::NetworkReachability::NotReachable) {
        EndFailureSeries();
        SetCanConnect(false);
        _isCheckingConnection = false;
        co_return;
    }
    bool connected = false;
    for (int attempt = 1; attempt <= maxRetryAttempts; ++attempt) {
        probe_ = http_->Get(probeUrl, timeout);
        // The wait holds its own share of the operation, so it stays valid after OnDisable resets
        // the member.
        std::shared_ptr<net::HttpOperation> probe = probe_;
        // A named wait: GCC 12 mishandles capturing temporaries inside a yield expression.
        auto finished = std::make_shared<engine::WaitUntil>([probe] { return probe->isDone(); });
        co_yield finished;
        const net::HttpResponse response = probe->response();
        probe_.reset();
        if (ProbeFailed(response)) {
            if (!RepeatsLoggedFailure(response.error)) {
                engine::Debug::LogError(
                    Format(kCheckFailedFormat, attempt, maxRetryAttempts, response.error), this);
            }
            // The next attempt starts without a pause; with the defaults, four failures in a row
            // end the check as not connected.
            continue;
        }
        EndFailureSeries();
        connected = true;
        break;
    }
    SetCanConnect(connected);
    _isCheckingConnection = false;
}

bool InternetConnectionListener::RepeatsLoggedFailure(const std::string& error) {
    // Offline, the same failure comes up to four times a second: an hour of it is one line and
    // its count, not megabytes of session log.
    const std::string key = FailureWithoutTimings(error);
    // The series outlives a single check: four equal failures in one check and four in the next
    // log one line and leave the count at 7.
    if (failureSeries_ && key == repeatedFailureKey_) {
        ++failureRepeats_;
        return true;
    }
    EndFailureSeries();
    failureSeries_ = true;
    // The full text is kept for the closing report, while the masked key serves for comparing.
    repeatedFailure_ = error;
    repeatedFailureKey_ = key;
    return false;
}

void InternetConnectionListener::EndFailureSeries() {
    // A failure seen once was already logged in full, so a count of zero adds no line.
    if (failureSeries_ && failureRepeats_ > 0) {
        engine::Debug::LogError(
            Format(kCheckFailedRepeatedFormat, repeatedFailure_, failureRepeats_), this);
    }
    failureSeries_ = false;
    failureRepeats_ = 0;
    repeatedFailure_.clear();
    repeatedFailureKey_.clear();
}

}  // namespace pev
