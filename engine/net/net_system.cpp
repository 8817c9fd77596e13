/*
 * Keeps one NetSystem per engine: a repeated Install returns the existing one and ignores the new
 * limits, and Find gives null without a current engine.
 */
#include "engine/net/net_system.h"

namespace vexa {

NetSystem& NetSystem::Install(Engine& engine, WebRequestLimits limits) {
    if (NetSystem* existing = engine.FindService<NetSystem>()) return *existing;
    NetSystem& system = engine.SetService(std::make_unique<NetSystem>(limits));
    engine.AddSystem(&system);
    return system;
}

NetSystem* NetSystem::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<NetSystem>() : nullptr;
}

}  // namespace vexa
