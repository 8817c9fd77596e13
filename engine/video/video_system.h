#pragma once
// Moves every video player once a frame, at the frame's start on its real time: finished preparations
// are announced and the picture due at the player's time is shown. Players install it when enabled.
#include <vector>

#include "engine/core/engine.h"

namespace vexa {

class VideoPlayer;

class VideoSystem : public FrameSystem {
public:
    static VideoSystem& Install(Engine& engine);
    static VideoSystem* Find();

    explicit VideoSystem(Engine& engine) : engine_(engine) {}

    void Track(VideoPlayer& player);
    size_t trackedCount() const { return players_.size(); }

    void OnFrameStart() override;
    bool busy() const override;

private:
    Engine& engine_;
    std::vector<Ref<VideoPlayer>> players_;
};

}  // namespace vexa
