#pragma once
// The base of every behaviour on a game object. Lifecycle hooks are called by the engine in this order:
// Awake (at creation if active, else at first activation), OnEnable, Start (once, before the first frame
// of the component), FixedUpdate / Update / LateUpdate, OnDisable, OnDestroy.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace vexa {

class GameObject;
class Transform;
class Engine;

// The argument a named operation may take when called by name (animation events, scene bindings).
using MessageArg = std::variant<std::monostate, int, float, std::string>;

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // ---- lifecycle ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // ---- sequences ----
    // Runs the sequence at once up to its first wait. Ended when this object is deactivated or destroyed.
    SequenceHandle StartSequence(Sequence sequence, std::string name = {});
    void StopSequence(const SequenceHandle& handle);
    void StopSequence(std::string_view name);
    void StopAllSequences();

    // ---- look-up on the same object (defined in game_object.h, which a caller must include) ----
    template <class T> T* GetComponent() const;

    // Operations callable by name through GameObject::SendMessage (animation events call them).
    void BindMessage(std::string name, std::function<void(const MessageArg&)> handler);
    void BindMessage(std::string name, std::function<void()> handler);
    bool HandleMessage(std::string_view name, const MessageArg& arg);

    // The class name without namespaces (scene dumps, logs).
    std::string TypeName() const;
    // What this component shows, added to the scene dump.
    virtual void DumpState(nlohmann::json& out) const {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    size_t registryIndex_ = 0;
    std::vector<std::pair<std::string, std::function<void(const MessageArg&)>>> messages_;
};

}  // namespace vexa