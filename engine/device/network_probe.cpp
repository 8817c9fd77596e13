/*
 * Works out the kind of network connection from the kernel's routing tables. ReadSystem gathers
 * raw text and interface names, DefaultRouteInterfaces parses the text into a set of names, and
 * Evaluate keeps those that are also up and picks the answer. Only ReadSystem touches the system,
 * so the other steps depend on nothing but the snapshot they are given.
 */
#include "engine/device/network_probe.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/device/device.h"

namespace vexa {
namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

std::string ReadText(const char* path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole text has to be a number: stoul stops at the first odd character, so "1g" gives used 1
// against size 2 and fails. No digits or a value too large throw, which also ends as false.
bool ParseHex(const std::string& text, unsigned long& out) {
    if (text.empty()) return false;
    try {
        size_t used = 0;
        out = std::stoul(text, &used, 16);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// "Iface Destination Gateway Flags RefCnt Use Metric Mask ...": a default route has destination and
// mask zero and the up flag.
void AddIpv4Defaults(const std::string& table, std::set<std::string>& out) {
    std::istringstream in(table);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        auto w = Words(line);
        // The mask is the eighth field, so shorter lines are skipped before w[7] is read.
        if (w.size() < 8) continue;
        unsigned long dest = 1, flags = 0, mask = 1;
        if (!ParseHex(w[1], dest) || !ParseHex(w[3], flags) || !ParseHex(w[7], mask)) continue;
        if (dest == 0 && mask == 0 && (flags & kRouteUp)) out.insert(w[0]);
    }
}

// "dest destlen src srclen next metric refcnt use flags iface", hex without a header: ::/0 is the
// default route; the kernel lists an unreachable ::/0 on the loopback.
void AddIpv6Defaults(const std::string& table, std::set<std::string>& out) {
    std::istringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        auto w = Words(line);
        if (w.size() < 10) continue;
        unsigned long flags = 0;
        if (w[0] != std::string(32, '0') || w[1] != "00" || !ParseHex(w[8], flags)) continue;
        if ((flags & kRouteUp) && w[9] != "lo") out.insert(w[9]);
    }
}

}  // namespace

NetworkSnapshot NetworkProbe::ReadSystem() {
    NetworkSnapshot s;
    s.ipv4Routes = ReadText("/proc/net/route");
    s.ipv6Routes = ReadText("/proc/net/ipv6_route");
    ifaddrs* list = nullptr;
    // On failure the set of interfaces stays empty, and Evaluate then answers NotReachable
    // whatever the routes say.
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a; a = a->ifa_next) {
            const unsigned flags = a->ifa_flags;
            if (a->ifa_name && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
                s.upInterfaces.insert(a->ifa_name);
        }
        freeifaddrs(list);
    }
    return s;
}

std::set<std::string> NetworkProbe::DefaultRouteInterfaces(const NetworkSnapshot& snapshot) {
    std::set<std::string> out;
    AddIpv4Defaults(snapshot.ipv4Routes, out);
    AddIpv6Defaults(snapshot.ipv6Routes, out);
    return out;
}

bool NetworkProbe::IsMobileInterface(std::string_view name) {
    // Matching the start covers numbered names, so "rmnet0" counts as mobile.
    for (std::string_view prefix : {"ppp", "wwan", "rmnet", "ccmni"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

NetworkReachability NetworkProbe::Evaluate(const NetworkSnapshot& snapshot) {
    bool mobile = false;
    for (const std::string& iface : DefaultRouteInterfaces(snapshot)) {
        if (!snapshot.upInterfaces.count(iface)) continue;
        // One interface that is not mobile decides at once, so with rmnet0 and wlan0 both up and
        // routed the answer is the local network.
        if (!IsMobileInterface(iface)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        mobile = true;
    }
    return mobile ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace vexa
