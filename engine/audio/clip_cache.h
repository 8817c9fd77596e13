#pragma once
// Synthesised clips by name, made once per process: every caller asking for "pop" shares one clip.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace vexa {

class ClipCache {
public:
    // The clip cached under `name`, else what `make` returns (kept only when it is not null).
    // `make` runs under the cache lock, so it must not use the cache itself.
    static AudioClipPtr GetOrCreate(const std::string& name, const std::function<AudioClipPtr()>& make);
    static AudioClipPtr Find(const std::string& name);
    static void Clear();

private:
    static std::mutex& mutex();
    static std::unordered_map<std::string, AudioClipPtr>& clips();
};

}  // namespace vexa
