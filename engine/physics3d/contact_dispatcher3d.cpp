/*
 * Turns one pair's contact change into hook calls on both sides. The three static methods funnel
 * through Both, which serves the first collider's side and then the second's through Side; Side
 * has ForEachListener walk the listeners and picks the hook by phase and trigger flag. Since a
 * hook may destroy either object, what must outlast a call is held as a Ref and tested again
 * before use. Collision gives a listener its own side's view of the pair.
 */
#include "engine/physics3d/contact_dispatcher3d.h"

#include "engine/core/game_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"

namespace vexa {
namespace {

enum class Phase { Enter, Stay, Exit };

void CollectListeners(const GameObject& object, std::vector<Ref<Component>>& out) {
    for (const auto& c : object.components())
        if (!c->destroyed() && dynamic_cast<ContactListener*>(c.get())) out.emplace_back(c.get());
}

// Calls `hook` on the listeners of `self`'s object and, for a collider on a child of its body, of the
// body's object; stops as soon as either collider is gone.
template <class Hook>
void ForEachListener(Collider& self, Collider& other, Hook&& hook) {
    Ref<Collider> selfAlive(self), otherAlive(other);
    std::vector<Ref<Component>> listeners;
    CollectListeners(self.gameObject(), listeners);
    // With the body on the collider's own object, collecting again would call the same listeners
    // twice.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        CollectListeners(body->gameObject(), listeners);
    // The list is complete before the first hook runs, so a component added by a hook is not
    // called for this event, and one destroyed by a hook is skipped through its Ref.
    for (auto& ref : listeners) {
        if (!selfAlive || !otherAlive) return;
        Component* c = ref.get();
        if (!c || c->destroyed()) continue;
        // The cast cannot fail, as CollectListeners kept just the components that passed it.
        hook(*dynamic_cast<ContactListener*>(c));
    }
}

void Side(Phase phase, Collider& self, Collider& other, bool trigger, const std::vector<ContactPoint>& points, Vec3 relative) {
    ForEachListener(self, other, [&](ContactListener& l) {
        if (trigger) {
            if (phase == Phase::Enter) l.OnTriggerEnter(other);
            else if (phase == Phase::Stay) l.OnTriggerStay(other);
            else l.OnTriggerExit(other);
            return;
        }
        Collision collision(other, self, relative, points);
        if (phase == Phase::Enter) l.OnCollisionEnter(collision);
        else if (phase == Phase::Stay) l.OnCollisionStay(collision);
        else l.OnCollisionExit(collision);
    });
}

void Both(Phase phase, Collider& first, Collider& second, bool trigger, const std::vector<ContactPoint>& forFirst,
          const std::vector<ContactPoint>& forSecond, Vec3 relative) {
    Ref<Collider> firstAlive(first), secondAlive(second);
    Side(phase, first, second, trigger, forFirst, relative);
    // The first side's hooks may have removed either collider. The sign flips because relative
    // velocity is the other's minus one's own: (0, -3, 0) for first reads (0, 3, 0) for second.
    if (firstAlive && secondAlive) Side(phase, second, first, trigger, forSecond, -relative);
}

}  // namespace

Collision::Collision(Collider& other, Collider& self, Vec3 relativeVelocity, std::vector<ContactPoint> contacts)
    : other_(&other), self_(&self), relativeVelocity_(relativeVelocity), contacts_(std::move(contacts)) {}

Rigidbody* Collision::rigidbody() const { return other_->attachedRigidbody(); }
Rigidbody* Collision::thisRigidbody() const { return self_->attachedRigidbody(); }
GameObject& Collision::gameObject() const { return other_->gameObject(); }
Transform& Collision::transform() const { return other_->transform(); }
const std::string& Collision::tag() const { return other_->gameObject().tag(); }

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) return {};
    return contacts_[static_cast<size_t>(index)];
}

void ContactDispatcher3D::Enter(Collider& first, Collider& second, bool trigger, const std::vector<ContactPoint>& forFirst,
                                const std::vector<ContactPoint>& forSecond, Vec3 relativeVelocity) {
    Both(Phase::Enter, first, second, trigger, forFirst, forSecond, relativeVelocity);
}

void ContactDispatcher3D::Stay(Collider& first, Collider& second, bool trigger, const std::vector<ContactPoint>& forFirst,
                               const std::vector<ContactPoint>& forSecond, Vec3 relativeVelocity) {
    Both(Phase::Stay, first, second, trigger, forFirst, forSecond, relativeVelocity);
}

void ContactDispatcher3D::Exit(Collider& first, Collider& second, bool trigger, Vec3 relativeVelocity) {
    // An exit carries no points, so OnCollisionExit sees a contactCount() of 0.
    Both(Phase::Exit, first, second, trigger, {}, {}, relativeVelocity);
}

}  // namespace vexa
