#pragma once
// Draws ahead the procedural pictures the app drew on its last runs, a few each frame, so that the
// first switch to a scene finds its pictures in the cache instead of drawing them all in one frame.
// The list of pictures is kept in a file and brought up to date as new pictures are drawn. The app
// may also hand in work of its own (pictures and sounds its scenes will ask for), done after the list.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>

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
    // Queues work to be done ahead, a task at a time within the frame's budget. The work must only
    // fill caches the scenes read from (so that doing it early changes nothing they show). A name
    // handed in before is not queued again; false then.
    bool AddTask(const std::string& name, std::function<void()> work);
    // Draws every pending picture and does every pending task now (tests, and a loader that waits anyway).
    void DrawAll();
    // Draws the next pending picture or does the next task; false when nothing is left.
    bool DoNext();
    size_t pending() const { return pending_.size() + tasks_.size(); }
    int drawnAhead() const { return drawnAhead_; }
    int tasksDone() const { return tasksDone_; }
    // Writes the cache's shape keys to the list file; false when it cannot.
    bool Save();

private:
    void Load();
    bool DrawNext();

    std::string listFile_;
    std::deque<std::string> pending_;
    std::deque<std::pair<std::string, std::function<void()>>> tasks_;
    std::set<std::string> taskNames_;
    size_t savedCount_ = 0;
    int framesSinceSave_ = 0;
    int drawnAhead_ = 0;
    int tasksDone_ = 0;
    bool announced_ = false;
};

}  // namespace vexa
