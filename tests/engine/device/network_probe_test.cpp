/*
 * Checks how a network verdict is drawn from routing tables and the set of interfaces that are up.
 * Most cases pass hand-written table text to NetworkProbe::Evaluate, so they don't depend on the
 * machine; one reads the real system. The last test covers Device::internetReachability, which
 * prefers an installed source over the fixed value in the shared state.
 */
#include "engine/device/network_probe.h"

#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Each row gets its own newline after the header. An empty list leaves just the header, which must
// not count as a route.
std::string Ipv4(std::initializer_list<const char*> rows) {
    std::string t = kHeader;
    for (const char* r : rows) t += std::string(r) + "\n";
    return t;
}

// Zero destination and zero mask make this a default route. Flags 0003 include the up bit, 1; the
// Down variant's 0002 lacks it.
const char* kEthDefault = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0";
const char* kEthSubnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0";
const char* kEthDefaultDown = "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0";
// Apart from the gateway, only the interface name differs from kEthDefault, yet this row must be
// reported as carrier data.
const char* kModemDefault = "wwan0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0";
const char* kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
    "00000400 00000002 00000000 00000003     wlan0\n";
// Destination and prefix length are zero here too, and the up bit is set, but the flags also hold
// the reject bit, 0x200. Its test case lists lo as up, so the row itself has to be turned down.
const char* kV6LoopbackUnreachable =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200201       lo\n";
// The prefix length is hexadecimal: 40 means 64 bits, so this covers one link and is no default
// route.
const char* kV6LinkLocal =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000100 00000002 00000000 00000001     wlan0\n";

struct ProbeCase {
    const char* name;
    NetworkSnapshot snapshot;
    NetworkReachability expected;
};
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class NetworkProbeCases : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(NetworkProbeCases, ReadsTheRouteAndTheInterface) {
    EXPECT_EQ(NetworkProbe::Evaluate(GetParam().snapshot), GetParam().expected);
}

// A snapshot is the IPv4 table, the IPv6 table, then the names of up interfaces. In
// LocalNetworkWinsOverTheModem the modem row comes first, so taking the first default route found
// would give the wrong answer.
const ProbeCase kCases[] = {
    {"DefaultRouteOnAnInterfaceThatIsUp", {Ipv4({kEthDefault, kEthSubnet}), "", {"eth0"}},
     NetworkReachability::ReachableViaLocalAreaNetwork},
    {"DefaultRouteButTheInterfaceIsDown", {Ipv4({kEthDefault, kEthSubnet}), "", {}}, NetworkReachability::NotReachable},
    {"OnlyTheLocalSubnet", {Ipv4({kEthSubnet}), "", {"eth0"}}, NetworkReachability::NotReachable},
    {"DefaultRouteWithoutTheUpFlag", {Ipv4({kEthDefaultDown}), "", {"eth0"}}, NetworkReachability::NotReachable},
    {"NoTablesAtAll", {"", "", {"eth0"}}, NetworkReachability::NotReachable},
    {"MobileModem", {Ipv4({kModemDefault}), "", {"wwan0"}}, NetworkReachability::ReachableViaCarrierDataNetwork},
    {"LocalNetworkWinsOverTheModem", {Ipv4({kModemDefault, kEthDefault}), "", {"wwan0", "eth0"}},
     NetworkReachability::ReachableViaLocalAreaNetwork},
    {"Ipv6DefaultOnly", {Ipv4({}), kV6Default, {"wlan0"}}, NetworkReachability::ReachableViaLocalAreaNetwork},
    {"Ipv6LoopbackUnreachableIsNoRoute", {Ipv4({}), kV6LoopbackUnreachable, {"lo"}}, NetworkReachability::NotReachable},
    {"Ipv6LinkLocalIsNoRoute", {Ipv4({}), kV6LinkLocal, {"wlan0"}}, NetworkReachability::NotReachable},
    {"GarbledLines", {Ipv4({"eth0 zz 00 03", "eth0\t00000000"}), "nonsense\n", {"eth0"}}, NetworkReachability::NotReachable},
};

INSTANTIATE_TEST_SUITE_P(Snapshots, NetworkProbeCases, ::testing::ValuesIn(kCases),
                         vexa::testing::ByName());

TEST(NetworkProbe, ReadingTheSystemGivesTablesItCanEvaluate) {
    // Whatever this machine's network, a snapshot of it evaluates and names only up interfaces.
    NetworkSnapshot s = NetworkProbe::ReadSystem();
    EXPECT_EQ(s.upInterfaces.count("lo"), 0u);
    NetworkReachability r = NetworkProbe::Evaluate(s);
    // The machine may be offline, so only one direction is checked: a reachable verdict needs at
    // least one default-route interface.
    if (r != NetworkReachability::NotReachable) {
        EXPECT_FALSE(NetworkProbe::DefaultRouteInterfaces(s).empty());
    }
}

class DeviceReachabilityTest : public testing::EngineTest {};

TEST_F(DeviceReachabilityTest, ASourceIsAskedOnEveryReadAndTheFixedValueIsTheFallback) {
    DeviceState& s = Device::state();
    s.reachability = NetworkReachability::NotReachable;
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
    NetworkReachability fromSystem = NetworkReachability::ReachableViaLocalAreaNetwork;
    // The source captures the variable by reference, so changing it below changes the next answer.
    // A cached result would still report the local network.
    s.reachabilitySource = [&] { return fromSystem; };
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    fromSystem = NetworkReachability::NotReachable;  // the cable is pulled
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace vexa
