#pragma once
// What a component implements to hear about 2D contacts of its object. The hooks are called after the
// physics step (never from inside the solver) on every component of the collider's object and, when the
// collider sits on a child of its body, on the body object's components too. Disabled components hear
// them as well, so a contact can switch behaviour on.
#include <vector>

#include "engine/math/math.h"

namespace vexa {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point{0, 0};
    Vec2 normal{0, 0};  // away from the other collider, towards this one
    float separation = 0;  // negative while the shapes overlap
};

// One side's view of a collision: "collider" and "rigidbody" are the other side's, "otherCollider" and
// "otherRigidbody" this side's.
class Collision2D {
public:
    Collision2D(Collider2D& other, Collider2D& self, Vec2 relativeVelocity, std::vector<ContactPoint2D> contacts);

    Collider2D& collider() const { return *other_; }
    Collider2D& otherCollider() const { return *self_; }
    Rigidbody2D* rigidbody() const;       // the other's body; null for a collider without one
    Rigidbody2D* otherRigidbody() const;  // this side's body
    GameObject& gameObject() const;       // the other's object
    Transform& transform() const;
    // The other's velocity minus this one's, at the contact, when the contact began.
    Vec2 relativeVelocity() const { return relativeVelocity_; }
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    ContactPoint2D GetContact(int index) const;

private:
    Collider2D* other_;
    Collider2D* self_;
    Vec2 relativeVelocity_;
    std::vector<ContactPoint2D> contacts_;
};

class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}  // every later step while they overlap
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(Collision2D& collision) {}
    virtual void OnCollisionExit2D(Collision2D& collision) {}
};

}  // namespace vexa
