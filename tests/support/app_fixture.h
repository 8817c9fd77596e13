#pragma once
// An engine with the app's services (web requests, analytics) on a manual clock.
#include "engine/net/net_system.h"
#include "tests/support/engine_fixture.h"

namespace pombo::testing {

class AppTest : public vexa::testing::EngineTest {
public:
    AppTest() : net(*InstallSystems(Services()).net) {}
    vexa::Analytics& analytics() { return net.analytics(); }
    vexa::NetSystem& net;

private:
    static vexa::StandardSystemsOptions Services() {
        vexa::StandardSystemsOptions systems = vexa::StandardSystemsOptions::None();
        systems.net = true;
        return systems;
    }
};

}  // namespace pombo::testing
