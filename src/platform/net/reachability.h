#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pev::net {

// How the device could reach the internet, in the order of the engine's report. Only
// NotReachable versus the other two decides anything.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

const char* ToString(NetworkReachability reachability);

struct NetworkInterfaceInfo {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
};

// Reachability from the host's network interfaces: an interface that is up, running, not
// loopback and has an address makes the device reachable; a cellular-modem interface alone
// counts as the carrier network. Tests set an override.
class Reachability {
  public:
    static NetworkReachability Current();

    static void SetOverride(std::optional<NetworkReachability> value);
    static std::optional<NetworkReachability> Override();

    static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces);
    static std::vector<NetworkInterfaceInfo> ReadInterfaces();
};

// Sets the override for the life of the scope (tests).
class ReachabilityOverrideScope {
  public:
    explicit ReachabilityOverrideScope(NetworkReachability value)
        : previous_(Reachability::Override()) {
        Reachability::SetOverride(value);
    }
    ~ReachabilityOverrideScope() { Reachability::SetOverride(previous_); }
    ReachabilityOverrideScope(const ReachabilityOverrideScope&) = delete;
    ReachabilityOverrideScope& operator=(const ReachabilityOverrideScope&) = delete;

  private:
    std::optional<NetworkReachability> previous_;
};

}  // namespace pev::net
