#pragma once
// The base of the 3D colliders: a shape placed at its object (position, rotation and lossy scale) with
// a local `center`. It is in the physics world while it is enabled on an active object; the world
// takes in transform and shape changes before every query. The first collider enabled installs
// Physics3D in the running engine.
//
// A collider joins the first enabled Rigidbody on its object or up its parents; without one it is a
// static collider. Switching it off or destroying it ends its contacts at once.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/ray.h"
#include "engine/physics3d/raycast_hit.h"
#include "engine/render/mesh_bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace vexa {

class Physics3D;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // The shape's middle in the object's local space (scaled with the object).
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);

    // The world box around the shape as last taken in; empty at the object while out of the world.
    Bounds bounds() const;
    bool inWorld() const { return binding_.object != nullptr; }
    // The body carrying this collider, or null for a static one.
    Rigidbody* attachedRigidbody() const;
    // A ray against this collider alone (triggers included); the hit is filled only on success.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());
    // Unique for the run; orders hits that tie.
    uint64_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

protected:
    // Where the shape was placed at the last sync: the world point of `center`, the world rotation and
    // the object's lossy scale (signed).
    struct Placement {
        Vec3 origin{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
    };

    Collider();
    const Placement& placement() const { return binding_.placement; }
    btCollisionObject* collisionObject() const { return binding_.object.get(); }
    // Out of the world now (subclasses whose shape refers to their own data call it in their destructor).
    // `deliver`: hand the contacts this ends to the listeners (never from destructors).
    void LeaveWorld(bool deliver = false);
    // The collision shape with the (signed) lossy scale applied; null when there is nothing to collide
    // with. Bullet finds the candidates; the shapes answer rays exactly themselves.
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) = 0;
    // Checked before every query: a subclass whose source changed (a mesh edit) says so here.
    virtual bool ShapeOutdated() const { return false; }
    // The first hit of the ray on the placed shape within maxDistance; a ray starting inside a solid
    // shape does not hit it. Fills point, normal and distance (and the mesh parts).
    virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // Fills the mesh parts (triangle, barycentric, uv) of a hit found by a sweep.
    virtual void CompleteHit(RaycastHit& hit, int bulletTriangle) const {}
    virtual void DumpShape(nlohmann::json& out) const = 0;
    // Subclasses call this when their size or source changes.
    void MarkShapeChanged() { binding_.shapeDirty = true; }

private:
    friend class Physics3D;
    friend class DynamicsWorld;

    // The world's side, managed by Physics3D.
    struct Binding {
        Physics3D* physics = nullptr;  // set while registered
        uint64_t serial = 0;           // order of entering the world
        std::shared_ptr<btCollisionShape> shape;  // the simulation shares it
        std::unique_ptr<btCollisionObject> object;  // null while the shape is empty
        bool shapeDirty = true;
        Vec3 center{0, 0, 0};
        Placement placement;
    };

    uint64_t id_;
    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};
    Binding binding_;
};

}  // namespace vexa
