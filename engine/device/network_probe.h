#pragma once
// Network reachability as the operating system sees it: a default route through an interface that
// is up. The snapshot is read from the system, or made by hand in tests.
#include <set>
#include <string>
#include <string_view>

namespace vexa {

enum class NetworkReachability;

struct NetworkSnapshot {
    std::string ipv4Routes;               // the text of /proc/net/route
    std::string ipv6Routes;               // the text of /proc/net/ipv6_route
    std::set<std::string> upInterfaces;   // interfaces up and running, loopback left out
};

class NetworkProbe {
public:
    // Reads the routing tables and the interfaces; missing tables read as empty.
    static NetworkSnapshot ReadSystem();
    // NotReachable without a default route on an interface that is up; carrier data when that
    // interface is a mobile modem (ppp, wwan, rmnet), the local network otherwise.
    static NetworkReachability Evaluate(const NetworkSnapshot& snapshot);
    // The interface names carrying a default route in either table.
    static std::set<std::string> DefaultRouteInterfaces(const NetworkSnapshot& snapshot);
    static bool IsMobileInterface(std::string_view name);
};

}  // namespace vexa
