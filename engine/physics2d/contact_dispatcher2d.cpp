/*
 * Turns one contact change into hook calls on both sides, with the first collider's listeners
 * served before the second's. Refs taken before any call tell whether both colliders still exist
 * when the second side's turn comes, since a hook on the first side may have destroyed either one.
 * Within a side, ForEachListener gathers the listeners up front and repeats the same test before
 * each call.
 */
#include "engine/physics2d/contact_dispatcher2d.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/contact_listener2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace vexa {
namespace {

void CollectListeners(const GameObject& object, std::vector<Ref<Component>>& out) {
    for (const auto& c : object.components())
        if (!c->destroyed() && dynamic_cast<ContactListener2D*>(c.get())) out.emplace_back(c.get());
}

// Calls `hook` on the listeners of `self`'s object and, for a collider on a child of its body, of the
// body's object; stops as soon as either collider is gone.
template <class Hook>
void ForEachListener(Collider2D& self, Collider2D& other, Hook&& hook) {
    // The references passed in could dangle once a hook has run, so the loop relies on these refs
    // to notice it.
    Ref<Collider2D> selfAlive(self), otherAlive(other);
    std::vector<Ref<Component>> listeners;
    CollectListeners(self.gameObject(), listeners);
    // When the body sits on the collider's own object its listeners are already in the list, and
    // adding them again would call each twice.
    if (Rigidbody2D* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        CollectListeners(body->gameObject(), listeners);
    for (auto& ref : listeners) {
        if (!selfAlive || !otherAlive) return;
        Component* c = ref.get();
        if (!c || c->destroyed()) continue;
        // The cast can't give null, because CollectListeners kept just the components that pass
        // it.
        hook(*dynamic_cast<ContactListener2D*>(c));
    }
}

Vec2 BodyVelocity(const Collider2D& c) {
    Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->velocity() : Vec2(0, 0);
}

void DeliverCollision(Collider2D& self, Collider2D& other, Vec2 relativeVelocity, const std::vector<ContactPoint2D>& points,
                      bool enter) {
    ForEachListener(self, other, [&](ContactListener2D& listener) {
        Collision2D collision(other, self, relativeVelocity, points);
        if (enter) listener.OnCollisionEnter2D(collision);
        else listener.OnCollisionExit2D(collision);
    });
}

}  // namespace

void ContactDispatcher::Enter(Collider2D& first, Collider2D& second, bool trigger, const ContactSnapshot& contact) {
    Ref<Collider2D> firstAlive(first), secondAlive(second);
    if (trigger) {
        ForEachListener(first, second, [&](ContactListener2D& l) { l.OnTriggerEnter2D(second); });
        if (firstAlive && secondAlive) ForEachListener(second, first, [&](ContactListener2D& l) { l.OnTriggerEnter2D(first); });
        return;
    }
    // Normals point from the other side towards the listener's side.
    std::vector<ContactPoint2D> forFirst, forSecond;
    // The snapshot's normal runs from first to second. With first on the left and a normal of (1,
    // 0), first hears (-1, 0) and second hears (1, 0).
    for (int i = 0; i < contact.pointCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        forFirst.push_back({contact.points[k], -contact.normal, contact.separations[k]});
        forSecond.push_back({contact.points[k], contact.normal, contact.separations[k]});
    }
    // If first moves at (3, 0) and second rests, first hears (-3, 0) and second hears (3, 0).
    const Vec2 secondRelative = contact.velocitySecond - contact.velocityFirst;
    DeliverCollision(first, second, secondRelative, forFirst, true);
    if (firstAlive && secondAlive) DeliverCollision(second, first, -secondRelative, forSecond, true);
}

void ContactDispatcher::Exit(Collider2D& first, Collider2D& second, bool trigger) {
    Ref<Collider2D> firstAlive(first), secondAlive(second);
    if (trigger) {
        ForEachListener(first, second, [&](ContactListener2D& l) { l.OnTriggerExit2D(second); });
        if (firstAlive && secondAlive) ForEachListener(second, first, [&](ContactListener2D& l) { l.OnTriggerExit2D(first); });
        return;
    }
    // Both velocities are read before any hook runs, so a listener that changes one doesn't alter
    // what the second side hears. An exit carries no contact points.
    const Vec2 secondRelative = BodyVelocity(second) - BodyVelocity(first);
    DeliverCollision(first, second, secondRelative, {}, false);
    if (firstAlive && secondAlive) DeliverCollision(second, first, -secondRelative, {}, false);
}

void ContactDispatcher::Stay(Collider2D& first, Collider2D& second) {
    Ref<Collider2D> firstAlive(first), secondAlive(second);
    ForEachListener(first, second, [&](ContactListener2D& l) { l.OnTriggerStay2D(second); });
    if (firstAlive && secondAlive) ForEachListener(second, first, [&](ContactListener2D& l) { l.OnTriggerStay2D(first); });
}

}  // namespace vexa
