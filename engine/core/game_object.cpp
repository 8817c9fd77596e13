/*
 * Builds, searches and retires scene objects. A new object is stored in its scene's list, linked
 * to its parent or the scene's roots, and only then reported to the engine. Changes of activity,
 * attached components and destruction are likewise handed to the running engine, so nearly
 * everything here needs a current one. The lookups share one walk over the loaded scenes and then
 * the persistent one, and template builds hold activation back until the tree is complete.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vexa {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    Engine& engine = Engine::current();
    // A parent's scene wins over the scene being built, so a tree doesn't straddle two scenes when
    // it is created.
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : engine.creationScene();
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject& go = *owned;
    go.name_ = std::move(name);
    go.scene_ = &scene;
    go.transform_ = std::move(transform);
    go.transform_->gameObject_ = &go;
    scene.objects_.push_back(std::move(owned));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_.get());
        // The object's own flag starts true, so its effective state is simply the parent's: under
        // an inactive parent it starts inactive.
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        scene.roots_.push_back(&go);
    }
    // Comes last because the engine receives a fully linked object: owner, scene, transform and
    // parent are all set by now.
    engine.OnObjectCreated(go);
    return go;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // Taken before the move below, which leaves the pointer empty; the component itself stays at
    // the same address.
    Component& c = *component;
    components_.push_back(std::move(component));
    Engine::current().OnComponentAttached(c);
}

bool GameObject::SendMessage(std::string_view name, const MessageArg& arg, SendMessageOptions options) {
    // Handlers may add or remove components while the message runs, so the loop walks a copy of
    // references instead of the live list. A component added by a handler doesn't get this
    // message.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_) receivers.emplace_back(c.get());
    bool handled = false;
    for (auto& r : receivers)
        if (Component* c = r.get(); c && !c->destroyed()) handled |= c->HandleMessage(name, arg);
    if (!handled && options == SendMessageOptions::RequireReceiver) Log::Warning("'" + name_ + "' has no operation " + std::string(name));
    return handled;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    Engine::current().OnActiveChanged(*this);
}

// The object's own flag is unchanged here; only what it inherits from its parents may differ.
void GameObject::RefreshActiveInHierarchy() { Engine::current().OnActiveChanged(*this); }

// A false from any depth passes up through each caller, so it ends the whole walk and not just one
// branch.
bool GameObject::VisitTreeImpl(const std::function<bool(const GameObject&)>& visit) const {
    if (!visit(*this)) return false;
    for (Transform* child : transform_->children())
        if (!child->gameObject().VisitTreeImpl(visit)) return false;
    return true;
}

void GameObject::VisitTree(const std::function<bool(const GameObject&)>& visit) const { VisitTreeImpl(visit); }

// Prepends one ancestor per step: "Button", then "Panel/Button", then "Canvas/Panel/Button".
std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

namespace {
// Objects of every loaded scene (the persistent one last), roots in order, depth first.
template <class Visit>
void ForEachObject(Visit&& visit) {
    Engine& e = Engine::current();
    std::vector<Scene*> scenes = e.loadedScenes();
    scenes.push_back(&e.persistentScene());
    for (Scene* s : scenes)
        for (GameObject* root : s->GetRootGameObjects()) {
            // VisitTree returns nothing, so the visitor's last answer is kept here to stop the
            // remaining roots and scenes too.
            bool goOn = true;
            root->VisitTree([&](const GameObject& g) {
                goOn = visit(const_cast<GameObject&>(g));
                return goOn;
            });
            if (!goOn) return;
        }
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    // "Canvas/Panel/Button" splits into "Canvas" and "Panel/Button". The head may match an object
    // at any depth, and one without the rest below it doesn't end the search.
    if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        ForEachObject([&](GameObject& g) {
            if (g.activeInHierarchy_ && !g.destroyQueued_ && g.name_ == head) {
                Transform* t = g.transform().Find(rest);
                if (t && t->gameObject().activeInHierarchy_) found = &t->gameObject();
            }
            return found == nullptr;
        });
        return found;
    }
    ForEachObject([&](GameObject& g) {
        if (g.activeInHierarchy_ && !g.destroyQueued_ && g.name_ == nameOrPath) found = &g;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (g.activeInHierarchy_ && !g.destroyQueued_ && g.tag_ == tag) found = &g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& g) {
        if (g.activeInHierarchy_ && !g.destroyQueued_ && g.tag_ == tag) out.push_back(&g);
        // Keeps going after a match, since every tagged object is collected.
        return true;
    });
    return out;
}

GameObject& Instantiate(const Template& tmpl, Transform* parent) {
    // Released when the function returns, after the build has finished. The template's build
    // function must be set, as calling an empty one throws.
    Engine::DeferActivation hold;
    return tmpl.build(parent);
}

GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent) {
    Engine::DeferActivation hold;
    GameObject& go = tmpl.build(parent);
    // Set while the hold lasts, so the first activation already sees the final pose.
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    return go;
}

void Destroy(GameObject* object, float delay) {
    if (object) Engine::current().QueueDestroy(*object, delay);
}
void Destroy(Component* component, float delay) {
    if (!component) return;
    // The object owns its transform apart from the component list and relies on it for its whole
    // life.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    Engine::current().QueueDestroy(*component, delay);
}
void DestroyImmediate(GameObject* object) {
    if (object) Engine::current().DestroyObjectNow(*object);
}
void DontDestroyOnLoad(GameObject& object) {
    // Climbs to the top first, so passing a child carries its entire tree across.
    Transform* root = object.transform().root();
    Engine::current().MoveToScene(root->gameObject(), Engine::current().persistentScene());
}

}  // namespace vexa
