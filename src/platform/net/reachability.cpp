/*
 * Works out whether the device could reach a network, from the host's interface list or from a
 * forced value. Current() returns the override when one is set; otherwise ReadInterfaces() takes a
 * snapshot from the system and Classify() reduces it to one answer. Nothing is sent, so a result
 * other than NotReachable doesn't prove that a server answers. The override is the one shared
 * state, and a mutex guards it.
 */
#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string_view>

namespace pev::net {
namespace {

std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}
std::optional<NetworkReachability>& OverrideValue() {
    static std::optional<NetworkReachability> value;
    return value;
}

// Name prefixes Linux drivers give cellular modems.
bool IsCellular(std::string_view name) {
    constexpr std::array<std::string_view, 5> prefixes = {"wwan", "rmnet", "ppp", "ccmni", "usb"};
    // rfind with position 0 tests only the start of the name: "wwan0" matches, while "xwwan0" does
    // not.
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return name.rfind(p, 0) == 0; });
}

}  // namespace

const char* ToString(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

// The first usable non-cellular interface settles the answer, so list order does not matter: wwan0
// with eth0 gives the local network, wwan0 alone gives the carrier, and an empty list gives
// NotReachable.
NetworkReachability Reachability::Classify(const std::vector<NetworkInterfaceInfo>& interfaces) {
    bool carrier = false;
    for (const auto& i : interfaces) {
        if (!i.up || !i.running || i.loopback || !i.hasAddress) continue;
        if (!IsCellular(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                   : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> Reachability::ReadInterfaces() {
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    // A failed read returns an empty list, which Classify() reports as NotReachable.
    if (::getifaddrs(&list) != 0) return out;
    // getifaddrs lists an interface once per address; merge them by name.
    std::map<std::string, NetworkInterfaceInfo> byName;
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_name == nullptr) continue;
        auto& info = byName[a->ifa_name];
        info.name = a->ifa_name;
        // Flags are OR-ed, so a later entry of the same name cannot clear what an earlier one set.
        info.up = info.up || (a->ifa_flags & IFF_UP) != 0;
        info.running = info.running || (a->ifa_flags & IFF_RUNNING) != 0;
        info.loopback = info.loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
        // Entries can come without an address or with a link-layer one; neither counts as
        // assigned.
        if (a->ifa_addr != nullptr &&
            (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)) {
            info.hasAddress = true;
        }
    }
    ::freeifaddrs(list);
    for (auto& [name, info] : byName) out.push_back(info);
    return out;
}

NetworkReachability Reachability::Current() {
    if (auto o = Override()) return *o;
    return Classify(ReadInterfaces());
}

// An empty value removes the override, and Current() reads the interfaces again.
void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    std::lock_guard lock(OverrideMutex());
    OverrideValue() = value;
}

std::optional<NetworkReachability> Reachability::Override() {
    std::lock_guard lock(OverrideMutex());
    return OverrideValue();
}

}  // namespace pev::net
