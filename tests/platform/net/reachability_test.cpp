/*
 * Checks how a list of network interfaces is reduced to one reachability value, and how a scoped
 * override takes the place of the host's own answer. Classify gets hand-made lists, so its results
 * do not depend on the machine. The other tests ask the real host and expect only what should hold
 * on whatever network it has.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>

namespace pev::net {
namespace {

NetworkInterfaceInfo Iface(std::string name, bool up, bool running, bool loopback, bool address) {
    return {std::move(name), up, running, loopback, address};
}

TEST(ReachabilityTest, ClassifiesInterfaces) {
    struct Case {
        const char* what;
        std::vector<NetworkInterfaceInfo> interfaces;
        NetworkReachability expected;
    };
    // The reachable rows have an interface that is up, running, not loopback and has an address;
    // the unreachable ones miss at least one of these. In the last row the modem comes first and
    // the cable still decides, so the result is not simply the first usable entry.
    const std::vector<Case> cases = {
        {"nothing", {}, NetworkReachability::NotReachable},
        {"loopback only", {Iface("lo", true, true, true, true)}, NetworkReachability::NotReachable},
        {"cable down",
         {Iface("lo", true, true, true, true), Iface("eth0", false, false, false, true)},
         NetworkReachability::NotReachable},
        {"up without carrier",
         {Iface("eth0", true, false, false, true)},
         NetworkReachability::NotReachable},
        {"no address yet",
         {Iface("wlan0", true, true, false, false)},
         NetworkReachability::NotReachable},
        {"wifi",
         {Iface("wlan0", true, true, false, true)},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"modem",
         {Iface("wwan0", true, true, false, true)},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"modem and cable",
         {Iface("wwan0", true, true, false, true), Iface("eth0", true, true, false, true)},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Reachability::Classify(c.interfaces), c.expected) << c.what;
    }
}

TEST(ReachabilityTest, OverrideWinsForItsScopeOnly) {
    // Depends on the host's network, so it is kept for the comparison at the end.
    const auto before = Reachability::Current();
    {
        ReachabilityOverrideScope offline(NetworkReachability::NotReachable);
        EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
        {
            ReachabilityOverrideScope carrier(NetworkReachability::ReachableViaCarrierDataNetwork);
            EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
        }
        // The end of the inner scope brings back the outer override, not the host's value.
        EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    }
    EXPECT_FALSE(Reachability::Override().has_value());
    EXPECT_EQ(Reachability::Current(), before);
}

TEST(ReachabilityTest, HostInterfacesIncludeLoopback) {
    auto list = Reachability::ReadInterfaces();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const auto& i) { return i.loopback; }));
}

}  // namespace
}  // namespace pev::net
