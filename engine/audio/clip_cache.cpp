/*
 * Keeps one process-wide map from name to clip behind one mutex, both in function-local statics so
 * that they are built on first use, whatever the order of static initialisation.
 */
#include "engine/audio/clip_cache.h"

namespace vexa {

std::mutex& ClipCache::mutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<std::string, AudioClipPtr>& ClipCache::clips() {
    static std::unordered_map<std::string, AudioClipPtr> map;
    return map;
}

AudioClipPtr ClipCache::GetOrCreate(const std::string& name, const std::function<AudioClipPtr()>& make) {
    // Held across `make`, so two threads asking for the same name cannot both build it.
    std::lock_guard lock(mutex());
    auto& map = clips();
    if (auto it = map.find(name); it != map.end()) return it->second;
    AudioClipPtr clip = make ? make() : nullptr;
    if (clip) map.emplace(name, clip);
    return clip;
}

AudioClipPtr ClipCache::Find(const std::string& name) {
    std::lock_guard lock(mutex());
    auto it = clips().find(name);
    return it == clips().end() ? nullptr : it->second;
}

void ClipCache::Clear() {
    std::lock_guard lock(mutex());
    clips().clear();
}

}  // namespace vexa
