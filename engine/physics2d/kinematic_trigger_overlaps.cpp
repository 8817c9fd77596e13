/*
 * Finds trigger overlaps by query and feeds them to the contact tracker as counts. Update collects
 * the fixture pairs that overlap now, compares them with the set kept from the last call and
 * reports just the differences. The set holds raw fixture pointers, so Forget has to run before a
 * fixture is destroyed.
 */
#include "engine/physics2d/kinematic_trigger_overlaps.h"

#include <algorithm>
#include <iterator>

#include "engine/physics2d/box2d_bridge.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/contact_tracker2d.h"

namespace vexa {
namespace {

class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(const b2Fixture& fixture, const KinematicTriggerOverlaps::Filter& filter, std::set<std::pair<const b2Fixture*, const b2Fixture*>>& out)
        : fixture_(fixture), filter_(filter), out_(out) {}

    bool ReportFixture(b2Fixture* other) override {
        const b2Body* mine = fixture_.GetBody();
        const b2Body* theirs = other->GetBody();
        // Pairs with a dynamic body already get a contact from the world, and counting them here
        // as well would count them twice.
        if (theirs == mine || theirs->GetType() == b2_dynamicBody || !theirs->IsEnabled()) return true;
        if (!fixture_.IsSensor() && !other->IsSensor()) return true;
        if (!filter_(fixture_, *other)) return true;
        // The query matches bounding boxes only; this tests the real shapes. Child index 0 is
        // enough because circles and polygons have a single child.
        if (!b2TestOverlap(fixture_.GetShape(), 0, other->GetShape(), 0, mine->GetTransform(), theirs->GetTransform())) return true;
        // Two kinematic bodies find each other once from each side. Ordering the pointers makes
        // both finds the same entry.
        out_.insert(std::minmax<const b2Fixture*>(&fixture_, other));
        return true;
    }

private:
    const b2Fixture& fixture_;
    const KinematicTriggerOverlaps::Filter& filter_;
    std::set<std::pair<const b2Fixture*, const b2Fixture*>>& out_;
};

}  // namespace

void KinematicTriggerOverlaps::Report(const FixturePair& pair, int delta, ContactTracker& tracker) {
    Collider2D* a = ColliderOf(pair.first);
    Collider2D* b = ColliderOf(pair.second);
    if (a && b) tracker.Touch(*a, *b, delta, true, nullptr);
}

void KinematicTriggerOverlaps::Update(b2World& world, const std::vector<b2Body*>& kinematicBodies, const Filter& filter,
                                      ContactTracker& tracker) {
    // With no kinematic bodies left but old overlaps stored, the work below still has to run to
    // end them.
    if (kinematicBodies.empty() && overlaps_.empty()) return;
    std::set<FixturePair> now;
    for (b2Body* body : kinematicBodies) {
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            OverlapQuery query(*f, filter, now);
            world.QueryAABB(&query, f->GetAABB(0));
        }
    }
    std::vector<FixturePair> started, ended;
    // Both sets share one sort order, which set_difference needs.
    std::set_difference(now.begin(), now.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(started));
    std::set_difference(overlaps_.begin(), overlaps_.end(), now.begin(), now.end(), std::back_inserter(ended));
    overlaps_ = std::move(now);
    for (const auto& pair : ended) Report(pair, -1, tracker);
    for (const auto& pair : started) Report(pair, +1, tracker);
}

void KinematicTriggerOverlaps::Forget(const b2Fixture& fixture, ContactTracker& tracker) {
    for (auto it = overlaps_.begin(); it != overlaps_.end();) {
        if (it->first == &fixture || it->second == &fixture) {
            // Reported while the fixture still exists, since the collider is looked up through it.
            Report(*it, -1, tracker);
            it = overlaps_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vexa
