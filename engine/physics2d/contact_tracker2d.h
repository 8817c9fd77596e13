#pragma once
// Turns shape contacts into enter and exit calls per pair of colliders. The physics world reports
// touching shape pairs while it steps (a concave collider is several shapes, so a pair of colliders can
// touch several times); only counting happens then. Flush, called after the step, compares what each
// changed pair last reported with what it now is and calls the receiver, so a pair that stops and
// starts touching in between is not reported. FlushEnded delivers only the exits: it runs when code
// switches a collider off or destroys it, while both sides still exist, even from inside a call.
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace vexa {

class Collider2D;

struct ContactSnapshot {
    int pointCount = 0;
    std::array<Vec2, 2> points{};
    std::array<float, 2> separations{};
    Vec2 normal{0, 0};  // from the first collider towards the second
    Vec2 velocityFirst{0, 0};
    Vec2 velocitySecond{0, 0};

    ContactSnapshot Flipped() const;
};

class ContactTracker {
public:
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual void Enter(Collider2D& first, Collider2D& second, bool trigger, const ContactSnapshot& contact) = 0;
        virtual void Exit(Collider2D& first, Collider2D& second, bool trigger) = 0;
        virtual void Stay(Collider2D& first, Collider2D& second) = 0;
    };

    // One shape pair of the two colliders started (+1) or stopped (-1) touching.
    void Touch(Collider2D& a, Collider2D& b, int delta, bool trigger, const ContactSnapshot* contact);
    void Flush(Receiver& receiver);
    void FlushEnded(Receiver& receiver);
    // Trigger pairs entered before the current step hear they still overlap.
    void DeliverStays(Receiver& receiver);
    void BeginStep() { ++step_; }
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    size_t pairCount() const { return pairs_.size(); }
    void Clear();

private:
    struct Key {
        uint64_t first, second;
        bool operator==(const Key& o) const { return first == o.first && second == o.second; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
    };
    struct Pair {
        Ref<Collider2D> first, second;
        int touching = 0;
        bool entered = false;  // the receiver last heard "enter"
        bool trigger = false;
        bool queued = false;
        int64_t enteredStep = 0;
        ContactSnapshot contact;
    };
    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    void Queue(const Key& key, Pair& pair);
    void EraseIfSettled(const Key& key);
    // Brings the receiver up to date with one popped pair.
    void Deliver(const Key& key, Receiver& receiver);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::deque<Key> pending_;
    int64_t step_ = 0;
};

}  // namespace vexa
