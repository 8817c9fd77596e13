/*
 * Keeps a list of references that can turn null and, at each frame's start, ticks the enabled
 * players on unscaled time, then sweeps out those gone or disabled. A player enters the list once,
 * guarded by its own tracked_ flag; the sweep clears that flag so a player enabled again can be
 * tracked anew.
 */
#include "engine/video/video_system.h"

#include <algorithm>

#include "engine/video/video_player.h"

namespace vexa {

VideoSystem& VideoSystem::Install(Engine& engine) {
    if (VideoSystem* existing = engine.FindService<VideoSystem>()) return *existing;
    VideoSystem& system = engine.SetService(std::make_unique<VideoSystem>(engine));
    engine.AddSystem(&system);
    return system;
}

VideoSystem* VideoSystem::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<VideoSystem>() : nullptr;
}

void VideoSystem::Track(VideoPlayer& player) {
    if (player.tracked_) return;
    player.tracked_ = true;
    players_.emplace_back(player);
}

void VideoSystem::OnFrameStart() {
    const double dt = engine_.time().unscaledDeltaTime;
    // Players enabled by a callback wait for the next frame.
    const size_t count = players_.size();
    // Walking by index keeps the loop valid when a callback inside Tick tracks another player and
    // the vector reallocates.
    for (size_t i = 0; i < count; ++i) {
        VideoPlayer* p = players_[i].get();
        if (p && p->isActiveAndEnabled()) p->Tick(dt);
    }
    const auto gone = [](const Ref<VideoPlayer>& ref) {
        VideoPlayer* p = ref.get();
        if (p && p->isActiveAndEnabled()) return false;
        if (p) p->tracked_ = false;
        return true;
    };
    players_.erase(std::remove_if(players_.begin(), players_.end(), gone), players_.end());
}

bool VideoSystem::busy() const {
    return std::any_of(players_.begin(), players_.end(), [](const Ref<VideoPlayer>& ref) {
        VideoPlayer* p = ref.get();
        return p && p->isActiveAndEnabled() && p->decoderBusy();
    });
}

}  // namespace vexa
