#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and a list of components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace vexa {

class Scene;

// Whether a message nobody takes is worth a warning.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject : public Lifetime {
public:
    // Created in the scene being built, else in the active scene. A parent puts it in the parent's scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The same with a transform subclass (screen elements use a rectangle transform).
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateImpl(std::move(name), parent, std::make_unique<TTransform>());
    }

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }
    bool destroyQueued() const { return destroyQueued_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<T, Transform> || std::is_base_of_v<Transform, T>)
            if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree([&](const GameObject& g) {
            if (!found && (includeInactive || g.activeInHierarchy_)) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree([&](const GameObject& g) {
            if (includeInactive || g.activeInHierarchy_)
                for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_.get(); t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation bound under `name` on every component of this object; true when one had it.
    // A warning when none has it, unless told a receiver is not required.
    bool SendMessage(std::string_view name, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // The first active object with this name (or path "a/b") in any loaded scene.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Depth first over this object and its children; stop by returning false.
    void VisitTree(const std::function<bool(const GameObject&)>& visit) const;
    // "Canvas/Panel/Button" from the scene root.
    std::string Path() const;

private:
    friend class Engine;
    friend class SceneManager;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class SequenceScheduler;
    GameObject() = default;
    static GameObject& CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    bool VisitTreeImpl(const std::function<bool(const GameObject&)>& visit) const;
    void RefreshActiveInHierarchy();  // after a parent change

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool activationPending_ = false;  // created while activation is deferred (scene build, template)
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    int liveSequences_ = 0;
    Scene* scene_ = nullptr;
    std::unique_ptr<Transform> transform_;  // also components_[0]'s owner is here
    std::vector<std::unique_ptr<Component>> components_;  // excluding the transform
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// A template ("prefab") is a factory that builds a fresh object tree and returns its root.
struct Template {
    std::string name;
    std::function<GameObject&(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds the template's tree with its components' fields in place before any Awake runs.
GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
// Deferred to the end of the frame (or `delay` seconds of scaled time later); children go with their parent.
void Destroy(GameObject* object, float delay = 0.f);
void Destroy(Component* component, float delay = 0.f);
void DestroyImmediate(GameObject* object);
// Moves a root object into the scene that survives loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace vexa
