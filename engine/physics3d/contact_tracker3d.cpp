/*
 * Keeps the touching pairs from step to step and works out what changed. Update stamps the pairs
 * it is given with the step number, so those left with an older stamp have ended, and queues
 * copies of the changes. Deliver then calls the listeners through ContactDispatcher3D, and the
 * entered flag holds back an exit whose enter was not delivered. EndPairsOf skips the queue and
 * calls at once.
 */
#include "engine/physics3d/contact_tracker3d.h"

#include <algorithm>

#include "engine/physics3d/collider.h"
#include "engine/physics3d/contact_dispatcher3d.h"

namespace vexa {

ContactTracker3D::Key ContactTracker3D::KeyOf(const Collider& a, const Collider& b) {
    // Ids 7 and 3 give {3, 7} in either argument order, so a pair has one key.
    return a.id() < b.id() ? Key{a.id(), b.id()} : Key{b.id(), a.id()};
}

void ContactTracker3D::Update(const std::vector<Touch>& touching) {
    ++step_;
    for (const Touch& t : touching) {
        if (!t.first || !t.second || t.first == t.second) continue;
        const bool swapped = t.second->id() < t.first->id();
        const Key key = KeyOf(*t.first, *t.second);
        auto [it, fresh] = pairs_.try_emplace(key);
        Pair& pair = it->second;
        if (!fresh && pair.seen == step_) continue;  // reported twice in one step
        pair.first = Ref<Collider>(swapped ? t.second : t.first);
        pair.second = Ref<Collider>(swapped ? t.first : t.second);
        pair.trigger = t.trigger;
        pair.forFirst = swapped ? t.forSecond : t.forFirst;
        pair.forSecond = swapped ? t.forFirst : t.forSecond;
        // The stored first is the collider with the lower id, so a swapped touch has its views and
        // velocities exchanged too.
        pair.relativeVelocity = swapped ? t.velocityFirst - t.velocitySecond : t.velocitySecond - t.velocityFirst;
        pair.seen = step_;
        queued_.push_back({fresh ? Kind::Enter : Kind::Stay, key, pair});
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen == step_) {
            ++it;
            continue;
        }
        queued_.push_back({Kind::Exit, it->first, it->second});
        it = pairs_.erase(it);
    }
    // Exits first, so a pair that moved from one collider to another reads in order.
    std::stable_partition(queued_.begin(), queued_.end(), [](const Event& e) { return e.kind == Kind::Exit; });
}

void ContactTracker3D::Deliver() {
    std::vector<Event> events;
    // Listeners may call back into the tracker; with the queue moved to a local list, Clear or a
    // new Update cannot disturb this loop.
    events.swap(queued_);
    for (const Event& e : events) {
        if (!e.pair.first || !e.pair.second) continue;
        if (e.kind == Kind::Exit) {
            if (e.pair.entered) Call(e.kind, e.pair);
            continue;
        }
        // A pair ended by a listener meanwhile is over; a stay needs its enter first.
        auto it = pairs_.find(e.key);
        if (it == pairs_.end() || (e.kind == Kind::Stay && !it->second.entered)) continue;
        // Set before the call, so that a pair ended inside its own enter hook still gets its exit.
        // The call may erase the entry, so it is not used afterwards.
        if (e.kind == Kind::Enter) it->second.entered = true;
        Call(e.kind, e.pair);
    }
}

void ContactTracker3D::EndPairsOf(const Collider& collider, bool deliver) {
    // Pairs leave the map before the first call, so a hook that ends the same collider's pairs
    // again finds none and no exit is sent twice.
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == collider.id() || it->first.second == collider.id()) {
            ended.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    if (!deliver) return;
    for (const Pair& pair : ended)
        if (pair.entered && pair.first && pair.second) Call(Kind::Exit, pair);
}

void ContactTracker3D::Call(Kind kind, const Pair& pair) {
    Collider& first = *pair.first;
    Collider& second = *pair.second;
    switch (kind) {
        case Kind::Enter: ContactDispatcher3D::Enter(first, second, pair.trigger, pair.forFirst, pair.forSecond, pair.relativeVelocity); break;
        case Kind::Stay: ContactDispatcher3D::Stay(first, second, pair.trigger, pair.forFirst, pair.forSecond, pair.relativeVelocity); break;
        case Kind::Exit: ContactDispatcher3D::Exit(first, second, pair.trigger, pair.relativeVelocity); break;
    }
}

bool ContactTracker3D::IsTouching(const Collider& a, const Collider& b) const { return pairs_.count(KeyOf(a, b)) > 0; }

void ContactTracker3D::Clear() {
    pairs_.clear();
    queued_.clear();
}

}  // namespace vexa
