#pragma once
// An engine with the app's services (web requests, analytics) on a manual clock.
#include "engine/net/net_system.h"
#include "tests/support/engine_fixture.h"

namespace pombo::testing {

class AppTest : public vexa::testing::EngineTest {
public:
    AppTest() : net(vexa::NetSystem::Install(engine())) {}
    vexa::Analytics& analytics() { return net.analytics(); }
    vexa::NetSystem& net;
};

}  // namespace pombo::testing
