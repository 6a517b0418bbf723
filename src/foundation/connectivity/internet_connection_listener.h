#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/behaviours/slow_behaviour.h"
#include "foundation/connectivity/i_network_connection_checker.h"
#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/net/http_client.h"
#include "platform/net/reachability.h"

namespace pev {

// The one answer to "can the device reach the internet": the engine's reachability first,
// then HTTP probes of an endpoint that answers 204. Probes every `maxRetryDelay` seconds
// while connected and every `minRetryDelay` seconds while not. A second listener destroys
// its whole object; the first survives scene loads.
class InternetConnectionListener : public SlowBehaviour, public INetworkConnectionChecker {
  public:
    static constexpr const char* kDefaultProbeUrl =
        "https://connectivitycheck.gstatic.com/generate_204";
    static constexpr const char* kStatusChanged = "Internet connection status changed to: ";
    static constexpr const char* kCheckFailedFormat = "Check connection failed ({0}/{1}): {2}";
    // A failure that comes again unchanged is logged once; this line counts the times it came
    // again, once it changes or ends.
    static constexpr const char* kCheckFailedRepeatedFormat =
        "Check connection failed: {0} (repeated {1:N0} times)";

    float minRetryDelay = 1.0f;
    float maxRetryDelay = 10.0f;
    int maxRetryAttempts = 4;
    // Seconds allowed for one probe request.
    int timeout = 1;
    // Configuration switch: report that the device cannot connect, whatever the probes say.
    bool _disableConnection = false;
    // The probe endpoint; anything that answers below 400 counts as connected. The
    // environment variable "PEVRONA_CONNECTIVITY_URL" replaces the default (tests, local play).
    static constexpr const char* kProbeUrlVariable = "PEVRONA_CONNECTIVITY_URL";
    static std::string DefaultProbeUrl();
    std::string probeUrl = DefaultProbeUrl();

    // The registered listener, or null.
    static InternetConnectionListener* Instance() { return _instance.Get(); }

    EventSink<bool> CanConnectChanged() override { return canConnectChanged_.AsSink(); }
    std::size_t CanConnectChangedHandlerCount() const { return canConnectChanged_.Count(); }
    // False when disabled. A drop of reachability since the last look turns the state false
    // at once (raising the event) instead of waiting for the next tick.
    bool CanConnect() override;

    bool isCheckingConnection() const { return _isCheckingConnection; }

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SlowUpdate() override;

  private:
    void SetCanConnect(bool value);
    engine::Routine CheckConnection();
    // True, and counted, when `error` is the failure logged last; otherwise it starts a new
    // series (ending the one before) and is to be logged.
    bool RepeatsLoggedFailure(const std::string& error);
    // Logs the count of the failure being repeated, if any, and forgets it.
    void EndFailureSeries();

    static engine::Ref<InternetConnectionListener> _instance;

    Event<bool> canConnectChanged_;
    net::NetworkReachability _currentReachability = net::NetworkReachability::NotReachable;
    bool _isCheckingConnection = false;
    bool _canConnect = false;
    // Set on a duplicate that is about to be destroyed: it must not probe meanwhile.
    bool isDuplicate_ = false;
    // The failure logged last while it keeps coming again, and how many times it has.
    std::string repeatedFailure_;
    std::string repeatedFailureKey_;
    bool failureSeries_ = false;
    std::int64_t failureRepeats_ = 0;
    std::unique_ptr<net::HttpClient> http_;
    std::shared_ptr<net::HttpOperation> probe_;
};

}  // namespace pev
