#pragma once
// The base of the 2D colliders. A collider joins the first enabled 2D body found on its object or up
// its parents; without one it is a static shape at its object's place. Shapes follow the object's
// scale and, on a child of the body, its placement under the body. While its object is inactive or
// the collider is disabled it has no shapes and every contact it had ends.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics2d/collider_shape.h"
#include "engine/physics2d/physics_material2d.h"

class b2Body;
class b2Fixture;

namespace vexa {

class Rigidbody2D;
class Physics2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Null gives the default surface (friction 0.4, bounciness 0); setting it again restores it.
    const PhysicsMaterial2DPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2DPtr material) { material_ = std::move(material); }
    float friction() const;
    float bounciness() const;

    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shapes; empty at the object's position while there are none.
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 point) const;
    bool IsTouching(const Collider2D& other) const;
    // Physics shapes this collider is made of (a concave polygon is several).
    int shapeCount() const { return static_cast<int>(binding_.fixtures.size()); }
    // Unique for the run; orders colliders that tie in queries.
    uint64_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

protected:
    Collider2D();
    // The shapes in the object's local space (offset applied, scale not).
    virtual void BuildShapes(std::vector<ShapePiece>& out) const = 0;
    virtual void DumpShape(nlohmann::json& out) const = 0;
    // Subclasses call this when their outline changes.
    void MarkShapeChanged() { binding_.shapeDirty = true; }

private:
    friend class Physics2D;

    // The physics world's side, managed by Physics2D.
    struct Binding {
        static constexpr size_t kUnregistered = std::numeric_limits<size_t>::max();
        size_t index = kUnregistered;
        Rigidbody2D* attached = nullptr;  // detached by the body before it goes
        b2Body* body = nullptr;           // carries the fixtures: the attached body's or ownBody
        b2Body* ownBody = nullptr;        // the static body of a collider without a rigidbody
        std::vector<b2Fixture*> fixtures;
        std::vector<const void*> chain;   // the transforms up to the root when last attached
        uint64_t attachEpoch = 0;
        bool shapeDirty = true;
        Placement2D placement;
        std::vector<ShapePiece> localShapes;
        bool trigger = false;
        float friction = -1, bounciness = -1;
        int layer = 0;
        Vec3 ownPosition{0, 0, 0};
        Quat ownRotation{1, 0, 0, 0};
    };

    uint64_t id_;
    bool isTrigger_ = false;
    Vec2 offset_{0, 0};
    PhysicsMaterial2DPtr material_;
    Binding binding_;
};

}  // namespace vexa
