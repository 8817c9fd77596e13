#pragma once
// Box2D only makes contacts where at least one body is dynamic, but a trigger still has to hear a
// kinematic body (or a kinematic body's trigger has to hear a static collider). After each step this
// finds the overlaps between kinematic bodies' shapes and other non-dynamic shapes where one side is a
// trigger, and reports the changes to the contact tracker like the world's own contacts.
#include <functional>
#include <set>
#include <utility>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace vexa {

class ContactTracker;

class KinematicTriggerOverlaps {
public:
    using Filter = std::function<bool(const b2Fixture&, const b2Fixture&)>;

    void Update(b2World& world, const std::vector<b2Body*>& kinematicBodies, const Filter& filter, ContactTracker& tracker);
    // Ends the overlaps of a shape about to be destroyed.
    void Forget(const b2Fixture& fixture, ContactTracker& tracker);
    void Clear() { overlaps_.clear(); }

private:
    using FixturePair = std::pair<const b2Fixture*, const b2Fixture*>;
    static void Report(const FixturePair& pair, int delta, ContactTracker& tracker);
    std::set<FixturePair> overlaps_;
};

}  // namespace vexa
