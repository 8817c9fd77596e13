#pragma once
// Draws ahead the procedural pictures the app drew on its last runs, a few each frame, so that the
// first switch to a scene finds its pictures in the cache instead of drawing them all in one frame.
// The list of pictures is kept in a file and brought up to date as new pictures are drawn.
#include <deque>
#include <string>

#include "engine/core/engine.h"

namespace vexa {

class ProceduralWarmup : public FrameSystem {
public:
    // Real time a frame may spend drawing ahead (a picture is never cut in half, so a big one can
    // take longer once).
    static constexpr double kBudgetSeconds = 0.006;
    // The list file is rewritten at most this often when new pictures appear.
    static constexpr int kSaveEveryFrames = 300;

    explicit ProceduralWarmup(std::string listFile);
    ~ProceduralWarmup() override;
    static ProceduralWarmup& Install(Engine& engine, const std::string& listFile);
    static ProceduralWarmup* Find();

    void OnFrameEnd() override;
    // Draws every pending picture now (tests, and a loader that waits anyway).
    void DrawAll();
    size_t pending() const { return pending_.size(); }
    int drawnAhead() const { return drawnAhead_; }
    // Writes the cache's shape keys to the list file; false when it cannot.
    bool Save();

private:
    void Load();
    bool DrawNext();

    std::string listFile_;
    std::deque<std::string> pending_;
    size_t savedCount_ = 0;
    int framesSinceSave_ = 0;
    int drawnAhead_ = 0;
    bool announced_ = false;
};

}  // namespace vexa
