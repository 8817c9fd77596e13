/*
 * Counts touching shapes per collider pair and turns the changes into receiver calls. Touch
 * adjusts the count and queues a pair when the count leaves or reaches zero; Flush and FlushEnded
 * take keys off that queue, and Deliver compares the count with what the receiver last heard.
 * Receivers may call back into the tracker, so pairs are looked up again by key after a call.
 */
#include "engine/physics2d/contact_tracker2d.h"

#include <algorithm>
#include <vector>

#include "engine/physics2d/collider2d.h"

namespace vexa {

// Points and separations don't depend on the order of the two sides, so they stay as they are.
ContactSnapshot ContactSnapshot::Flipped() const {
    ContactSnapshot s = *this;
    s.normal = -normal;
    std::swap(s.velocityFirst, s.velocitySecond);
    return s;
}

// The lower id goes first, so (7, 3) and (3, 7) give the same key.
ContactTracker::Key ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    return a.id() < b.id() ? Key{a.id(), b.id()} : Key{b.id(), a.id()};
}

void ContactTracker::Queue(const Key& key, Pair& pair) {
    if (pair.queued) return;
    pair.queued = true;
    pending_.push_back(key);
}

void ContactTracker::Touch(Collider2D& a, Collider2D& b, int delta, bool trigger, const ContactSnapshot* contact) {
    const bool swapped = b.id() < a.id();
    Collider2D& first = swapped ? b : a;
    Collider2D& second = swapped ? a : b;
    const Key key = KeyOf(a, b);
    if (delta > 0) {
        Pair& pair = pairs_[key];
        // For a collider of two shapes, two starts take the count 0, 1, 2 and two stops take it
        // back to 0; just the first start and the last stop queue the pair.
        if (pair.touching++ > 0) return;
        if (!pair.first) {
            pair.first = Ref<Collider2D>(first);
            pair.second = Ref<Collider2D>(second);
        }
        pair.trigger = trigger;
        // The snapshot is turned round when the ids swap the sides, so its normal still runs from
        // the stored first to the stored second.
        pair.contact = contact ? (swapped ? contact->Flipped() : *contact) : ContactSnapshot{};
        Queue(key, pair);
        return;
    }
    auto it = pairs_.find(key);
    if (it == pairs_.end() || it->second.touching <= 0) return;
    if (--it->second.touching == 0) Queue(key, it->second);
}

void ContactTracker::EraseIfSettled(const Key& key) {
    auto it = pairs_.find(key);
    if (it != pairs_.end() && it->second.touching == 0 && !it->second.entered && !it->second.queued) pairs_.erase(it);
}

void ContactTracker::Deliver(const Key& key, Receiver& receiver) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    // Cleared before the receiver runs, so that a change made during the call can queue the pair
    // again.
    pair.queued = false;
    const bool touching = pair.touching > 0;
    Collider2D* first = pair.first.get();
    Collider2D* second = pair.second.get();
    if (touching == pair.entered || !first || !second) {
        pair.entered = touching;
        EraseIfSettled(key);
        return;
    }
    pair.entered = touching;
    const bool trigger = pair.trigger;
    if (touching) {
        pair.enteredStep = step_;
        const ContactSnapshot contact = pair.contact;  // the pair may go during the call
        receiver.Enter(*first, *second, trigger, contact);
    } else {
        receiver.Exit(*first, *second, trigger);
        // Searches by key again, because the receiver may have removed the pair or started it
        // anew.
        EraseIfSettled(key);
    }
}

// A cap keeps receivers that keep ending contacts from looping forever.
constexpr size_t kMaxDeliveries = 1u << 20;

void ContactTracker::Flush(Receiver& receiver) {
    for (size_t delivered = 0; !pending_.empty() && delivered < kMaxDeliveries; ++delivered) {
        const Key key = pending_.front();
        pending_.pop_front();
        Deliver(key, receiver);
    }
}

void ContactTracker::FlushEnded(Receiver& receiver) {
    for (size_t delivered = 0; delivered < kMaxDeliveries; ++delivered) {
        // The search starts over after each delivery, since a receiver may have changed the queue.
        // Pairs still waiting for an enter stay queued for Flush.
        auto ended = std::find_if(pending_.begin(), pending_.end(), [&](const Key& key) {
            auto it = pairs_.find(key);
            return it != pairs_.end() && it->second.touching == 0 && it->second.entered;
        });
        if (ended == pending_.end()) return;
        const Key key = *ended;
        pending_.erase(ended);
        Deliver(key, receiver);
    }
}

void ContactTracker::DeliverStays(Receiver& receiver) {
    std::vector<Key> staying;
    // A pair entered in step 5 has enteredStep 5, so its first stay comes in step 6. Keys are
    // copied out because a receiver may change the map.
    for (auto& [key, pair] : pairs_)
        if (pair.entered && pair.trigger && pair.touching > 0 && pair.enteredStep < step_) staying.push_back(key);
    for (const Key& key : staying) {
        auto it = pairs_.find(key);
        if (it == pairs_.end() || !it->second.entered || it->second.touching <= 0) continue;
        Collider2D* first = it->second.first.get();
        Collider2D* second = it->second.second.get();
        if (first && second) receiver.Stay(*first, *second);
    }
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && it->second.touching > 0;
}

void ContactTracker::Clear() {
    pairs_.clear();
    pending_.clear();
}

}  // namespace vexa
