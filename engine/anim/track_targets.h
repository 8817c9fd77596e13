#pragma once
// Finds the objects a clip's tracks animate, by path below the animator's object, and remembers them.
// A path that finds nothing is looked up again next time (objects made later still get animated) and
// warned about once. Clear() forgets everything (after renaming or moving objects).
#include <string>
#include <unordered_map>

#include "engine/core/game_object.h"

namespace vexa {

class TrackTargets {
public:
    GameObject* Find(GameObject& root, const std::string& path);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<GameObject> object;
        bool warned = false;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace vexa
