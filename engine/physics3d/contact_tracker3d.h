#pragma once
// Turns the collider pairs touching after each 3D step into enter, stay and exit calls. The step reports
// the whole touching set; Update compares it with the last one and queues the calls, Deliver makes them
// after the step. EndPairsOf ends a collider's pairs at once (switched off or destroyed), telling both
// sides while they still exist.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics3d/contact_listener.h"

namespace vexa {

class Collider;

class ContactTracker3D {
public:
    struct Touch {
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool trigger = false;
        // Each side's view: points on the other's surface, normals towards this side.
        std::vector<ContactPoint> forFirst, forSecond;
        Vec3 velocityFirst{0, 0, 0};
        Vec3 velocitySecond{0, 0, 0};
    };

    // The pairs touching after the step just made.
    void Update(const std::vector<Touch>& touching);
    // Makes the calls queued by Update; listeners may switch off or destroy either side meanwhile.
    void Deliver();
    // Ends every pair of `collider` now; `deliver` hands the exits to the listeners first.
    void EndPairsOf(const Collider& collider, bool deliver);
    bool IsTouching(const Collider& a, const Collider& b) const;
    size_t pairCount() const { return pairs_.size(); }
    void Clear();

private:
    enum class Kind { Enter, Stay, Exit };
    struct Key {
        uint64_t first, second;
        bool operator==(const Key& o) const { return first == o.first && second == o.second; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
    };
    struct Pair {
        Ref<Collider> first, second;
        bool trigger = false;
        std::vector<ContactPoint> forFirst, forSecond;
        Vec3 relativeVelocity{0, 0, 0};  // second's minus first's
        int64_t seen = 0;
        bool entered = false;  // the listeners heard the enter
    };
    struct Event {
        Kind kind;
        Key key;
        Pair pair;  // as it was when queued
    };
    static Key KeyOf(const Collider& a, const Collider& b);
    static void Call(Kind kind, const Pair& pair);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Event> queued_;
    int64_t step_ = 0;
};

}  // namespace vexa
