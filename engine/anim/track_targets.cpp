/*
 * Resolves a track's path to an object through a per-path cache, searching the hierarchy again
 * when the cached object is gone or queued for destruction.
 */
#include "engine/anim/track_targets.h"

#include "engine/core/log.h"

namespace vexa {

GameObject* TrackTargets::Find(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    // Creates the entry even for a path that finds nothing, since it also remembers the warning.
    Entry& entry = entries_[path];
    if (GameObject* cached = entry.object.get(); cached && !cached->destroyQueued()) return cached;
    Transform* found = root.transform().Find(path);
    if (found && !found->gameObject().destroyQueued()) {
        entry.object = Ref<GameObject>(found->gameObject());
        return &found->gameObject();
    }
    entry.object = Ref<GameObject>();
    if (!entry.warned) {
        entry.warned = true;
        Log::Warning("animator on '" + root.name() + "': no object at '" + path + "'");
    }
    return nullptr;
}

}  // namespace vexa
