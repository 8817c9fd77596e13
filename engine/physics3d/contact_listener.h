#pragma once
// What a component implements to hear about 3D contacts of its object. The hooks are called after the
// physics step (never from inside the solver) on every component of the collider's object and, when the
// collider sits on a child of its body, on the body object's components too. Disabled components hear
// them as well, so a contact can switch behaviour on.
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace vexa {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // away from the other collider, towards this one
    float separation = 0;  // negative while the shapes overlap
};

// One side's view of a collision: "collider" and "rigidbody" are the other side's, "thisCollider" and
// "thisRigidbody" this side's.
class Collision {
public:
    Collision(Collider& other, Collider& self, Vec3 relativeVelocity, std::vector<ContactPoint> contacts);

    Collider& collider() const { return *other_; }
    Collider& thisCollider() const { return *self_; }
    Rigidbody* rigidbody() const;      // the other's body; null for a collider without one
    Rigidbody* thisRigidbody() const;  // this side's body
    GameObject& gameObject() const;    // the other's object
    Transform& transform() const;
    const std::string& tag() const;    // the other object's tag
    bool CompareTag(const std::string& tag) const { return this->tag() == tag; }
    // The other's velocity minus this one's when the contact began.
    Vec3 relativeVelocity() const { return relativeVelocity_; }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // Out of range gives an empty point.
    ContactPoint GetContact(int index) const;

private:
    Collider* other_;
    Collider* self_;
    Vec3 relativeVelocity_;
    std::vector<ContactPoint> contacts_;
};

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}  // every later step while they overlap
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionStay(Collision& collision) {}  // every later step while they touch
    virtual void OnCollisionExit(Collision& collision) {}
};

}  // namespace vexa
