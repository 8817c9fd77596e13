/*
 * Carries the cache's shape keys from one run to the next and works through them a little at the
 * end of each frame. The constructor reads the list into pending_, DoNext takes pictures before
 * tasks, and OnFrameEnd repeats it until the budget is spent. Save writes back the cache's draw
 * order followed by what still waits, now and then and on destruction.
 */
#include "engine/render/procedural_warmup.h"

#include <chrono>
#include <fstream>
#include <set>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/render/procedural.h"
#include "engine/render/procedural_key.h"

namespace vexa {

ProceduralWarmup::ProceduralWarmup(std::string listFile) : listFile_(std::move(listFile)) { Load(); }

ProceduralWarmup::~ProceduralWarmup() { Save(); }

ProceduralWarmup& ProceduralWarmup::Install(Engine& engine, const std::string& listFile) {
    // The first call's list file stays in use; a later one is ignored.
    if (ProceduralWarmup* existing = engine.FindService<ProceduralWarmup>()) return *existing;
    ProceduralWarmup& system = engine.SetService(std::make_unique<ProceduralWarmup>(listFile));
    engine.AddSystem(&system);
    return system;
}

ProceduralWarmup* ProceduralWarmup::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<ProceduralWarmup>() : nullptr;
}

void ProceduralWarmup::Load() {
    std::ifstream in(listFile_);
    // A picture drawn by a scene while it still waited here is saved twice, from the draw order
    // and from pending_; the set keeps the first.
    std::set<std::string> seen;
    for (std::string key; std::getline(in, key);)
        if (ProceduralKey::IsShapeKey(key) && seen.insert(key).second) pending_.push_back(key);
    savedCount_ = pending_.size();
}

bool ProceduralWarmup::DrawNext() {
    ProceduralCache& cache = ProceduralCache::Shared();
    while (!pending_.empty()) {
        const std::string key = std::move(pending_.front());
        pending_.pop_front();
        if (cache.Contains(key)) continue;
        // A key that no longer reads is dropped: the next save leaves it out.
        if (cache.GetOrDraw(key, [&key] { return ProceduralKey::Draw(key); })) ++drawnAhead_;
        // A key that gave no picture also counts as a step, since false means the list is empty.
        return true;
    }
    return false;
}

bool ProceduralWarmup::AddTask(const std::string& name, std::function<void()> work) {
    // The name stays recorded after the task has run, so it is taken once only; empty work is
    // refused before its name is recorded.
    if (!work || !taskNames_.insert(name).second) return false;
    tasks_.emplace_back(name, std::move(work));
    return true;
}

bool ProceduralWarmup::DoNext() {
    if (DrawNext()) return true;
    if (tasks_.empty()) return false;
    // Taken off the queue first: a task may queue more.
    std::function<void()> work = std::move(tasks_.front().second);
    tasks_.pop_front();
    work();
    ++tasksDone_;
    return true;
}

void ProceduralWarmup::DrawAll() {
    while (DoNext()) {}
}

void ProceduralWarmup::OnFrameEnd() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (pending() > 0 && std::chrono::duration<double>(Clock::now() - start).count() < kBudgetSeconds) DoNext();
    if (pending() == 0 && !announced_ && (drawnAhead_ > 0 || tasksDone_ > 0)) {
        Log::Message("pictures drawn ahead: " + std::to_string(drawnAhead_) + ", tasks done ahead: " +
                     std::to_string(tasksDone_));
        announced_ = true;
    }
    if (++framesSinceSave_ >= kSaveEveryFrames) {
        framesSinceSave_ = 0;
        if (ProceduralCache::Shared().drawOrder().size() != savedCount_) Save();
    }
}

bool ProceduralWarmup::Save() {
    const auto& order = ProceduralCache::Shared().drawOrder();
    std::string list;
    for (const std::string& key : order)
        if (ProceduralKey::IsShapeKey(key)) list += key + '\n';
    // Pictures still waiting were used on an earlier run; keep them listed.
    for (const std::string& key : pending_) list += key + '\n';
    // On failure savedCount_ stays as it was, so a later check can try again.
    if (!WriteTextAtomically(listFile_, list)) return false;
    savedCount_ = order.size();
    return true;
}

}  // namespace vexa
