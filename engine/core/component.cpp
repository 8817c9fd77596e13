/*
 * Forwards a component's requests to its game object and the running engine, and keeps its named
 * message handlers. The engine-bound calls go through Engine::current(), which aborts when no
 * engine runs. gameObject_ must be set before transform() or name() is used, as they dereference
 * it.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace vexa {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored first: the engine reads enabled_ to choose between OnEnable and OnDisable.
    enabled_ = on;
    Engine::current().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence, std::string name) {
    return Engine::current().sequences().Start(*this, std::move(sequence), std::move(name));
}
void Component::StopSequence(const SequenceHandle& handle) {
    if (handle.valid()) Engine::current().sequences().Stop(handle.id());
}
void Component::StopSequence(std::string_view name) { Engine::current().sequences().StopByName(*this, name); }
void Component::StopAllSequences() { Engine::current().sequences().StopAllOf(*this); }

void Component::BindMessage(std::string name, std::function<void(const MessageArg&)> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

void Component::BindMessage(std::string name, std::function<void()> handler) {
    // Wrapped to drop the argument, so both kinds share one list and are called in the order
    // bound.
    BindMessage(std::move(name), [h = std::move(handler)](const MessageArg&) { h(); });
}

bool Component::HandleMessage(std::string_view name, const MessageArg& arg) {
    // A handler may destroy this component or bind more: call copies, and stop once it is gone.
    std::vector<std::function<void(const MessageArg&)>> due;
    for (auto& [n, handler] : messages_)
        if (n == name) due.push_back(handler);
    auto life = LifeToken();
    for (auto& handler : due) {
        if (life.expired()) break;
        handler(arg);
    }
    // True when a handler matched the name, even if the component went before all of them had run.
    return !due.empty();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // The part after the last "::" is kept: "vexa::Door" gives "Door", while a global class keeps
    // its whole name.
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

}  // namespace vexa
